/*
 * Runs the Preferences sheet over the program's record and passes an accepted result on to the
 * open views and documents. RunPreferencesCommand collects the targets; RunPreferencesSheet works
 * only on what it is given.
 */
#include "app/preferences/PreferencesCommand.h"

#include "app/frame/CMainFrame.h"
#include "app/preferences/CPrefSheet.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/doc_template.h"
#include "view/CQuorviID32View.h"

#include <algorithm>

int RunPreferencesSheet(TPreferences& preferences, const std::vector<CQuorviID32View*>& views,
                        const std::vector<CQuorviID32Doc*>& documents) {
    CPrefSheet sheet(CPrefSheet::kStrCaption, nullptr, 0);
    sheet.LoadPreferences(preferences);
    // Any result but OK is reported as a cancel, with the record, views and documents untouched.
    if (sheet.DoModal() != fw::IDOK) return fw::IDCANCEL;
    const TPreferences before = preferences;
    for (CQuorviID32View* view : views)
        view->OnPreferencesChanged(before);
    // The documents take their unit from the record, so it must be saved before the loop below.
    sheet.SavePreferences(preferences);
    for (CQuorviID32Doc* document : documents) {
        document->SetUnits(int(preferences.units));
        document->ApplyPreferences();
    }
    return fw::IDOK;
}

int RunPreferencesCommand() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return fw::IDCANCEL;
    const QList<CQuorviID32View*> found = frame->findChildren<CQuorviID32View*>();
    const std::vector<CQuorviID32View*> views(found.begin(), found.end());
    std::vector<CQuorviID32Doc*> documents;
    // Documents of another type and null pointers fail the cast and are skipped; one already found
    // is not added twice.
    const auto add = [&documents](fw::Document* document) {
        auto* label = dynamic_cast<CQuorviID32Doc*>(document);
        if (label && std::find(documents.begin(), documents.end(), label) == documents.end())
            documents.push_back(label);
    };
    if (fw::App* app = fw::App::Instance())
        for (const auto& docTemplate : app->DocTemplates())
            for (fw::Document* document : docTemplate->Documents())
                add(document);
    // This adds documents that a view shows but the templates did not list.
    for (CQuorviID32View* view : views)
        add(view->GetDocument());
    return RunPreferencesSheet(frame->GetPreferences(), views, documents);
}
