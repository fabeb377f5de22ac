#pragma once

// A Picture on a drawing area of 864 x 864 pixels (12 x 12 inches), made anew for each test, with the widget layer
// started once, offscreen unless QT_QPA_PLATFORM says otherwise.

#include "shell/Picture.h"
#include "support/WidgetLayer.h"

#include "graphics/Primitives.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/UiCommand.h"
#include "platform/Control.h"
#include "sys/melder/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

class PictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureWidgetLayer(); }
    void SetUp() override {
        Melder_clearError();
        shell = GuiWidget_createShell(nullptr, "picture");
        GuiWidget *form = GuiWidget_createForm(shell, "form");
        area = GuiWidget_create("drawingArea", xmDrawingAreaWidgetClass, form,
                                {{XmNx, 0}, {XmNy, 0}, {XmNwidth, 864}, {XmNheight, 864}});
        XtVaSetValues(form, {{XmNwidth, 864}, {XmNheight, 864}});
        GuiWidget_manage(area);
        GuiWidget_manage(form);
        GuiApp_processWaitingEvents();
        auto made = Picture_create(area, true);
        ASSERT_TRUE(made);
        lirbo_picture_setPicture(std::move(made), shell);
        picture = lirbo_picture_get();
        lirbo_picture_state() = PictureState();
        Picture_setMouseSelectsInnerViewport(*picture, false);
        Picture_erase(*picture);
        UiHistory_clear();
    }
    void TearDown() override {
        lirbo_picture_exit();
        GuiWidget_destroy(shell);
        GuiApp_processWaitingEvents();
        Melder_clearError();
    }
    /// The drawing area's pixels, 0xRRGGBB.
    std::vector<std::uint32_t> pixels() const {
        const PlatformImage image = GuiWidget_getWindow(area)->image();
        std::vector<std::uint32_t> all;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++)
                all.push_back(image.pixels[y * image.wordsPerRow + x] & 0xFFFFFF);
        return all;
    }
    Graphics_Record &record() const { return picture->graphics->record; }
    /// A unit square painted in the inner viewport of the selection of the Picture window, with the world window 0..1.
    static void paintUnitSquare() {
        lirbo_picture_beginDrawing();
        Graphics &g = lirbo_picture_graphics();
        Graphics_setInnerViewport(g);
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_restoreOuterViewport(g);
        lirbo_picture_endDrawing();
    }

    GuiWidget *shell = nullptr, *area = nullptr;
    Picture *picture = nullptr;
};
