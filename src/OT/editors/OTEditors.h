#pragma once

// The grammar editors: a grammar as a scrolling page, first its constraints in ranking order with their ranking
// values and disharmonies (each name a link that selects it), then its tableaus. Their Edit menus evaluate, change
// rankings, learn one datum and remove the selected constraint, each as a step that can be undone.
//
// The selection is a rank position, never a pointer: Undo exchanges the grammar's contents, and a re-sorted grammar
// may hold another constraint at the same position.

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "manual/HyperPage.h"

#include <string>

extern const ClassRecord classOTGrammarEditor;
extern const ClassRecord classOTMultiEditor;

struct OTGrammarEditor : HyperPage {
    THING_CLASS(OTGrammarEditor)
    long selectedConstraint = 0;  ///< a rank position 1..numberOfConstraints; 0 for none

    OTGrammar &grammar() const { return *static_cast<OTGrammar *>(data); }
    /// The selected rank position, or 0 when there is none or it lies beyond the constraints that are left.
    long selection() const;

    bool hasEditMenu() const override { return true; }
    void buildMenus() override;
    void draw() override;
    /// A link's title is a rank position, which becomes the selection; the page stays and is drawn again (0).
    int goToPage(const std::string &title) override;
};

struct OTMultiEditor : HyperPage {
    THING_CLASS(OTMultiEditor)
    std::string form1, form2;
    GuiWidget *form1Text = nullptr, *form2Text = nullptr;
    long selectedConstraint = 0;

    OTMulti &grammar() const { return *static_cast<OTMulti *>(data); }
    long selection() const;
    /// Takes over the two text fields as the partial forms.
    void takeForms();

    bool hasEditMenu() const override { return true; }
    void buildMenus() override;
    void buildContents() override;
    void draw() override;
    int goToPage(const std::string &title) override;
};

/// Null after "OTGrammarEditor not created.".
[[nodiscard]] OTGrammarEditor *OTGrammarEditor_create(GuiWidget *parent, std::string_view title, OTGrammar &grammar);
/// Null after "OTMultiEditor not created.".
[[nodiscard]] OTMultiEditor *OTMultiEditor_create(GuiWidget *parent, std::string_view title, OTMulti &grammar);
