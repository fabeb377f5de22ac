// The dynamic menu in a real X server (tests/support/in-x-server runs these): every title shows whole, however long,
// in one column as wide as the widest, which the scrolled window lets the user reach.

#include "ShellFixture.h"

#include "support/InXServer.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

using DynamicMenuInXTest = inXServer::InXServerTest<ShellTest>;

TEST_F(DynamicMenuInXTest, TheWidestTitleShowsWholeAndTheColumnIsAsWideAsIt) {
    makeWindow();
    const char *longest = "Discriminant & TableOfReal: To Configuration (reconstruct 1)...";
    for (const char *title : {"Draw...", "To TableOfReal (reconstruct 1)...", longest})
        lirbo_addAction1(classSound, 0, title, {}, 0, std::make_shared<Probe>());
    lirbo_addAction1(classSound, 0, "Query -", {}, 0, nullptr);
    lirbo_addAction1(classSound, 0, "Get the number of everything that one can count", {}, 1,
                     std::make_shared<Probe>());
    GuiWidget_manage(window);
    select({add<Sound>("s")});
    QWidget *shown = qtWidget(window);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(waitFor([shown] { return shown->windowHandle() && shown->windowHandle()->isExposed(); }));
    inXServer::handleEventsFor(0.5);

    GuiWidget *menu = dynamicMenu();
    ASSERT_TRUE(menu);
    int columnWidth = 0;
    for (const char *title : {"Draw...", "To TableOfReal (reconstruct 1)...", longest}) {
        auto *button = qobject_cast<QAbstractButton *>(qtWidget(buttonIn(menu, title)));
        ASSERT_TRUE(button) << title;
        EXPECT_LE(button->sizeHint().width(), button->width()) << title;  // the toolkit's own measure
        if (columnWidth) {
            EXPECT_EQ(button->width(), columnWidth) << title << ": one column";
        }
        columnWidth = button->width();
    }
    // The submenu's button is as wide as the others.
    for (GuiWidget *child : menu->children()) {
        if (child->name == "dynamicSubmenuBar") {
            EXPECT_EQ(qtWidget(child)->width(), columnWidth);
        }
    }

    // Wider than the window's part for it: the bar reaches the rest.
    GuiWidget *bar = menuWindow->horizontalBar;
    ASSERT_TRUE(bar && bar->managed);
    EXPECT_GE(bar->maximum, columnWidth);
    EXPECT_LT(bar->sliderSize, bar->maximum);
    if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
        shown->grab().save(QString(folder) + "/dynamic-menu.png");
}

}  // namespace
