#pragma once

// The editor tests that drive real windows in a real X server, skipped without one, with the analysis panes as they
// come.

#include "Fixture.h"
#include "editors/AnalysisPanes.h"
#include "support/InXServer.h"

class InXEditorTest : public inXServer::InXServerTest<EditorTest> {
protected:
    void SetUp() override {
        InXServerTest::SetUp();
        AnalysisPanes::preferences() = AnalysisPanePreferences();
    }
};
