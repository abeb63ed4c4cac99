/*
 * Forwards the program's requests to the spelling component and listens to its events to collect
 * the words ignored for good. Options are saved in two files: an archive holding a
 * TPolarSpellCheckerOptions object, and beside it a settings file that the component writes and
 * reads itself. The methods test component_ first, since a checker may be built without one.
 */
#include "proofread/TPolarSpellChecker.h"

#include "proofread/HunspellComponent.h"
#include "proofread/TPolarSpellCheckerOptions.h"
#include "proofread/TextHasErrorsSink.h"

#include "framework/core/archive.h"
#include "framework/core/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string>
#include <unordered_set>

namespace {

// The options file holds one object, of this class only; its lists are bounded well above real use.
fw::ArchiveLimits OptionsLimits() {
    // Static because the limits keep only its address, which must stay valid after the return.
    static const std::unordered_set<std::string> classes{TPolarSpellCheckerOptions::classInfo.name};
    fw::ArchiveLimits limits;
    limits.allowedClasses = &classes;
    limits.maxDepth = 1;
    limits.maxCount = quint64(1) << 20;
    limits.maxStringUnits = 32768;
    return limits;
}

// Appends instead of replacing the extension: "user.opt" gives "user.opt.ini".
QString SettingsPath(const QString& path) {
    return path + QStringLiteral(".ini");
}

} // namespace

TPolarSpellChecker::TPolarSpellChecker() : TPolarSpellChecker(std::make_unique<HunspellComponent>()) {}

TPolarSpellChecker::TPolarSpellChecker(std::unique_ptr<SpellComponent> component) : component_(std::move(component)) {
    if (!component_) return;
    // Makes the interactive check end without its closing message.
    component_->SetOption(SpellComponent::Option::showCompletionMessage, false);
    cookie_ = component_->Advise(this);
}

TPolarSpellChecker::~TPolarSpellChecker() {
    if (!component_) return;
    // Disconnects first, so that no event from the component's destruction reaches this
    // half-destroyed object.
    component_->Unadvise(cookie_);
    ignoredWords_.clear();
    component_.reset();
}

void TPolarSpellChecker::OnWordAddedToIgnore(SpellComponent*, const QString& word, bool temporary) {
    // Words ignored only for the running check are left out and so never get into the options
    // file.
    if (!temporary) ignoredWords_.append(word);
}

bool TPolarSpellChecker::ShowOptionsDialog() {
    return component_ && component_->ShowOptionsDialog();
}

bool TPolarSpellChecker::IsAutoCheckEnabled() {
    return component_ && component_->GetOption(SpellComponent::Option::checkAsYouType);
}

void TPolarSpellChecker::AttachToWindow(QWidget* window) {
    if (!component_) return;
    component_->SetWindow(window);
    // A null window both clears the component's window and detaches it.
    component_->SetWindowAttached(window != nullptr);
}

void TPolarSpellChecker::CheckWindow(QWidget* window) {
    if (!component_) return;
    // The interactive check works on the component's one window, so the window attached before is
    // remembered and put back afterwards; if there was none, this detaches.
    QWidget* attached = component_->GetWindow();
    AttachToWindow(window);
    component_->CheckWindow(0);
    AttachToWindow(attached);
}

bool TPolarSpellChecker::TextHasErrors(const QString& text) {
    if (!component_) return false;
    // The sink must exist before CheckText runs, as it learns of errors from the events fired
    // meanwhile. The answer comes from the sink, not from the count in found.
    TextHasErrorsSink sink(*component_);
    QVariant found;
    component_->CheckText(text, &found);
    return sink.HasErrors();
}

bool TPolarSpellChecker::AddLexicon(const QString& path) {
    if (component_) component_->AddLexicon(path);
    return true;
}

bool TPolarSpellChecker::AddDictionary(const QString& path) {
    if (component_) component_->AddDictionary(path);
    return true;
}

bool TPolarSpellChecker::SaveOptions(const QString& path) {
    if (!component_) return false;
    const TPolarSpellCheckerOptions options(*component_, ignoredWords_);
    // The old file is replaced only once the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    try {
        fw::Archive ar(file, fw::Archive::store);
        ar.WriteObject(&options);
        // Close is inside the try block, so a failure while finishing the archive also discards
        // the new file.
        ar.Close();
    } catch (const fw::Exception&) {
        file.cancelWriting();
        return false;
    }
    // The settings file is written only after the commit, so a save that fails up to here changes
    // neither file.
    if (!file.commit()) return false;
    component_->WriteSettings(SettingsPath(path));
    return true;
}

// Reads the whole archive before touching the component, so a damaged file leaves the current
// options in force.
bool TPolarSpellChecker::LoadOptions(const QString& path) {
    if (!component_) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    std::unique_ptr<TPolarSpellCheckerOptions> options;
    try {
        fw::Archive ar(file, fw::Archive::load, nullptr, OptionsLimits());
        options = ar.ReadObjectAs<TPolarSpellCheckerOptions>();
        ar.Close();
    } catch (const fw::Exception&) {
        return false;
    }
    file.close();
    if (!options) return false;
    TPolarSpellCheckerOptions::ApplyToComponent(*component_, *options);
    // The settings file is optional: without it the load still succeeds. It is read last, on top
    // of the options just applied.
    if (QFileInfo::exists(SettingsPath(path))) component_->ReadSettings(SettingsPath(path));
    return true;
}
