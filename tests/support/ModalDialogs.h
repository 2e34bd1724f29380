// Answering the modal boxes a test brings up (message boxes, the name box,
// the colour chooser): they run their own event loop, so the answer must
// come from a timer of that loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace mornelle::testing {

// Answers the next modal box once it is up, from the event loop, for as
// long as the returned token is held: a box that never came must not leave
// a poll behind to answer the next test's box.
[[nodiscard]] inline std::shared_ptr<void> WhenModal(std::function<void(QWidget*)> answer)
{
    // The token is the poll itself; each timer holds only a copy that looks
    // it up again, so letting go of the token stops the polling.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [token = std::weak_ptr<std::function<void()>>(poll), answer = std::move(answer)] {
        const auto self = token.lock();
        if (!self) return;
        if (QWidget* w = QApplication::activeModalWidget()) answer(w);
        else QTimer::singleShot(10, *self);
    };
    QTimer::singleShot(10, *poll);
    return poll;
}

} // namespace mornelle::testing
