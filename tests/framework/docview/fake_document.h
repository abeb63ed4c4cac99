/*
 * Supplies the document and the template that let the tests drive the framework's own open, save
 * and close code. The template's factories build a text document, a child frame and a plain view,
 * and the framework then calls the document's overrides.
 */
#pragma once
// A small document for the document/view tests: its content is one text, stored as one archive string;
// it records every SetModifiedFlag call.

#include "framework/core/archive.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/docview/view.h"

#include <memory>
#include <vector>

namespace docview_test {

class TextDocument : public fw::Document {
public:
    QString text;
    std::vector<bool> modifiedCalls;
    bool failNew = false;

    // With failNew set, the base class is not called at all.
    bool OnNewDocument() override { return !failNew && fw::Document::OnNewDocument(); }
    void DeleteContents() override { text.clear(); }
    // One function serves both directions, so what is stored and what is loaded must stay in the
    // same order.
    void Serialize(fw::Archive& ar) override {
        if (ar.IsStoring())
            ar << text;
        else
            ar >> text;
    }
    void SetModifiedFlag(bool modified = true) override {
        // Recorded before the base class acts, so repeated calls with the same value are kept too.
        modifiedCalls.push_back(modified);
        fw::Document::SetModifiedFlag(modified);
    }
};

inline std::unique_ptr<fw::DocTemplate> MakeTextTemplate() {
    return std::make_unique<fw::DocTemplate>(
        129, [] { return new TextDocument; }, [] { return new fw::ChildFrame; },
        [](fw::Document* d, QWidget* parent) { return new fw::View(d, parent); }, QStringLiteral("Label"),
        QStringLiteral("Labels (*.qvl)"), QStringLiteral(".qvl"));
}

} // namespace docview_test
