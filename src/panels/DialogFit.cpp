#include "panels/DialogFit.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace mornelle {

void FollowBoardScale(QWidget* dialog, double scale)
{
    QFont font = QApplication::font(dialog);
    const double k = std::max(1.0, scale);
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * k);
    else if (font.pixelSize() > 0) font.setPixelSize(static_cast<int>(font.pixelSize() * k + 0.5));
    dialog->setFont(font);
}

int WidthForTitle(const QWidget* dialog)
{
    QFont bold = dialog->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + TitleBarButtonsPx;
}

void FitTitle(QWidget* dialog)
{
    const int width = WidthForTitle(dialog);
    dialog->setMinimumWidth(std::max(dialog->minimumSizeHint().width(), width));
    if (dialog->width() < width) dialog->resize(width, dialog->height());
}

} // namespace mornelle
