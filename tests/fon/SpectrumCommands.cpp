/*
 * Applies the pass and stop Hann band commands to a flat spectrum in the object list, and counts
 * through an installed editor how often a change is announced. The two filters run in sequence on
 * the same object, so the second expectation builds on the first result.
 */
#include "fon/SpectrumCommands.h"

#include "analysis/spectrum/Spectrum.h"
#include "gui/Editor.h"
#include "shell/ObjectList.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"

#include <gtest/gtest.h>

namespace {

/// The spectrum commands, registered once.
class SpectrumCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (lirbo_Spectrum_addActions(), true);
        (void)registered;
        silenceMessages();
    }
};

struct CountingEditor : Editor {
    long changes = 0;
    void dataChanged() override { changes++; }
};

TEST_F(SpectrumCommands, HannBandFiltersChangeTheSpectrumInPlaceAndTellItsEditors) {
    // 11 bins of 100 Hz, all 1: the pass band 250..650 Hz with flanks of 1 Hz keeps bins 4..7 (300..600 Hz) whole.
    auto spectrum = Spectrum_create(1000.0, 11);
    ASSERT_TRUE(spectrum);
    for (long i = 1; i <= 11; ++i)
        spectrum->z[1][i] = 1.0f;
    // Taken before the object moves into the list; it stays usable because the filters alter that
    // same object.
    const Spectrum *me = spectrum.get();
    const long position = lirbo_newObject(std::move(spectrum), "flat");
    ASSERT_GT(position, 0);
    select({position});
    auto *editor = new CountingEditor;
    ASSERT_TRUE(lirbo_installEditor(editor, position));

    ASSERT_TRUE(action("Filter (pass Hann band)...", "250 650 1"));
    EXPECT_EQ(editor->changes, 1);
    for (long i = 1; i <= 11; ++i)
        EXPECT_EQ(me->z[1][i], i >= 4 && i <= 7 ? 1.0f : 0.0f) << i;

    // Bin i lies at (i - 1) * 100 Hz, so this clears bins 5 and 6 (400 and 500 Hz) and leaves 4
    // and 7 of those passed.
    ASSERT_TRUE(action("Filter (stop Hann band)...", "350 550 1"));
    EXPECT_EQ(editor->changes, 2);
    for (long i = 1; i <= 11; ++i)
        EXPECT_EQ(me->z[1][i], i == 4 || i == 7 ? 1.0f : 0.0f) << i;
}

}  // namespace
