#include "base/ErrorReport.h"

#include <gtest/gtest.h>

using namespace mornelle;

TEST(ReportError, MessagesByNumber)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {53, "L'unité ne contient pas le fichier voulu.\rMornelle\rabsent"},
        {65, "L'unité ne contient pas le fichier voulu.\rMornelle\rabsent"},
        {76, "Impossible de trouver le chemin.\rMornelle\rabsent"},
        {32755, ""},
        {481, "l'erreur n° 481 est survenue"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReportErrorText(c.number, "Mornelle", "absent"), c.text) << c.number;
}
