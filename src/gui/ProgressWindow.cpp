/*
 * Shows the state of a long computation in a window and tells the computation whether to go on.
 * Two static ProgressWindow objects, one with a drawing area and one without, are registered as
 * the displays; each builds its widgets at its first refresh. A refresh first handles waiting
 * input, then either hides the window and returns false or updates text and bar and returns true.
 * The top-level widget must be set before the first refresh, since the form is created under it.
 */
#include "gui/ProgressWindow.h"
#include "graphics/GraphicsScreen.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "sys/melder/Progress.h"

#include <cmath>

namespace {

constexpr int barMaximum = 1000;
// The children keep their places from the top; the frame of the window keeps this margin around them.
constexpr int margin = 10, contentWidth = 400;

class ProgressWindow final : public ProgressDisplay {
public:
    ProgressWindow(const char *name, bool withDrawingArea) : name_(name), withDrawingArea_(withDrawingArea) {}

    bool refresh(double fraction, const std::string &text) override {
        if (!form_)
            build();
        // A click on Interrupt comes as the button's activation while the waiting events are handled.
        interrupted_ = false;
        // Polled before anything is drawn, so an interrupted computation does not bring its window
        // back. Escape comes as the return value, a click through interrupted_, which is cleared
        // just above so that an older click does not count.
        const bool escape = Platform_pollInterruptible(GuiWidget_getWindow(interruptButton_));
        if (escape || interrupted_) {
            hide();
            return false;
        }
        XtVaSetValues(label_, {{XmNlabelString, text}});
        // The bar counts whole thousandths: 0.2567 becomes 256.7 and then 256. A negative fraction
        // shows as 0.
        XtVaSetValues(scale_, {{XmNvalue, long(std::floor(std::max(fraction, 0.0) * barMaximum))}});
        // Only a hidden window is managed and raised, so later refreshes do not pull it to the
        // front again.
        if (!form_->managed) {
            GuiWidget_manage(form_);
            GuiWindow_raise(form_);
        }
        // Draws at once, because the computation may not return to the event loop for a long time.
        GuiWidget_updateDisplay(form_);
        return true;
    }

    // May come before the first refresh, when there is no form yet, or twice in a row; both do
    // nothing.
    void hide() override {
        if (form_ && form_->managed)
            GuiWidget_unmanage(form_);
    }

    // Null until the first refresh, and at all times in the window without a drawing area.
    Graphics *graphics() override { return graphics_.get(); }

    GuiWidget *form() const { return form_; }
    GuiWidget *topLevel = nullptr;

private:
    void build() {
        form_ = GuiWidget_createFormDialog(topLevel, name_);
        XtVaSetValues(form_->parent,
                      {{XmNx, 200}, {XmNy, 100}, {XmNtitle, "Work in progress"}, {XmNdeleteResponse, XmDO_NOTHING}});
        XtVaSetValues(form_, {{XmNautoUnmanage, true}});
        label_ = GuiWidget_create("label", xmLabelWidgetClass, form_,
                                  {{XmNx, margin}, {XmNy, margin}, {XmNwidth, contentWidth}});
        XtVaSetValues(label_, {{XmNlabelString, ""}});
        scale_ = GuiWidget_create("scale", xmScaleWidgetClass, form_,
                                  {{XmNx, margin},
                                   {XmNy, 40},
                                   {XmNwidth, contentWidth},
                                   {XmNminimum, 0},
                                   {XmNmaximum, barMaximum},
                                   {XmNorientation, XmHORIZONTAL},
                                   {XmNtitleString, ""}});
        if (!withDrawingArea_)
            XtVaSetValues(scale_, {{XmNscaleHeight, 20}});
        interruptButton_ = GuiWidget_create("Interrupt", xmPushButtonWidgetClass, form_,
                                            {{XmNx, margin}, {XmNy, 140}, {XmNwidth, contentWidth}});
        XtAddCallback(
            interruptButton_, XmNactivateCallback,
            [](GuiWidget *, void *closure, const GuiCallData *) {
                static_cast<ProgressWindow *>(closure)->interrupt();
            },
            this);
        GuiWidget_manageChildren({label_, scale_, interruptButton_});
        if (withDrawingArea_) {
            drawingArea_ = GuiWidget_create("drawingArea", xmDrawingAreaWidgetClass, form_,
                                            {{XmNx, margin},
                                             {XmNy, 200},
                                             {XmNwidth, contentWidth},
                                             {XmNheight, 200},
                                             {XmNmarginWidth, 10},
                                             {XmNmarginHeight, 10}});
            GuiWidget_manage(drawingArea_);
            // The area keeps its size, so its pixels stay where the canvas draws.
            PlatformControl *area = GuiWidget_getWindow(drawingArea_);
            const PlatformImage image = area->image();
            canvas_ =
                std::make_unique<Canvas>(image.pixels, image.width, image.height, image.wordsPerRow, image.pixelRatio);
            graphics_ = GraphicsScreen_create(*canvas_, GuiScreen_getResolution(drawingArea_));
            // Drawing goes into the control's own pixels; this function only tells the control
            // which region changed and has it repainted at once.
            graphics_->repaint = [area, image] {
                area->updateImage(0, 0, image.width, image.height);
                area->repaintNow();
            };
        }
        // The form ends one margin below its lowest child. For the monitor window that is 200 +
        // 200 + 10 = 410 high, and 400 + 2 * 10 = 420 wide.
        const GuiWidget *last = withDrawingArea_ ? drawingArea_ : interruptButton_;
        XtVaSetValues(form_, {{XmNwidth, contentWidth + 2 * margin}, {XmNheight, last->y + last->height + margin}});
    }
    void interrupt() { interrupted_ = true; }

    // Only the pointer is kept; both windows pass string literals, which live as long as the
    // program.
    const char *name_;
    bool withDrawingArea_;
    GuiWidget *form_ = nullptr, *label_ = nullptr, *scale_ = nullptr, *interruptButton_ = nullptr;
    GuiWidget *drawingArea_ = nullptr;
    bool interrupted_ = false;
    std::unique_ptr<Canvas> canvas_;
    Owned<GraphicsScreen> graphics_;
};

ProgressWindow theProgressWindow("melderProgress", false), theMonitorWindow("melderMonitor", true);

}  // namespace

void MelderGui_installProgressWindows(GuiWidget *topLevel) {
    theProgressWindow.topLevel = topLevel;
    theMonitorWindow.topLevel = topLevel;
    Melder_setProgressDisplays(&theProgressWindow, &theMonitorWindow);
}

GuiWidget *MelderGui_progressForm() {
    return theProgressWindow.form();
}
GuiWidget *MelderGui_monitorForm() {
    return theMonitorWindow.form();
}
