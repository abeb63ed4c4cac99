/*
 * Extends the data-object wizard with a rich text page and keeps that page in step with the chosen
 * kind of source. SetObject remembers the rich text that the page takes its formatting from. Each
 * choice of a kind replaces the page with a new one but carries the text over, and Apply stores
 * the page's content once the base class has done its own part.
 */
#include "wizards/richtext/TRichTextWizard.h"

#include "properties/CPropInterface.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRichText.h"

TRichTextWizard::TRichTextWizard(unsigned captionId, QWidget* parent, int firstPage)
    : TDataObjectWizard(captionId, parent, firstPage) {}

TRichTextWizard::~TRichTextWizard() = default;

void TRichTextWizard::SetObject(CQVDLabel* label, CLabelObj* object) {
    TDataObjectWizard::SetObject(label, object);
    // Null when the object is no rich text; the page's LoadFrom then does nothing.
    richText_ = dynamic_cast<CRichText*>(object);
}

bool TRichTextWizard::OffersKind(int kind) {
    return kind == kSourceConstant || kind == kSourceLink || kind == kSourceDatabase || kind == kSourceFormula;
}

void TRichTextWizard::OnDataSourceKindChosen(int kind, TWizardPageBase* page) {
    TDataObjectWizard::OnDataSourceKindChosen(kind, page);
    // A constant is written on the rich text page itself: the constant page just added (or the rich text page
    // kept from the last visit) goes.
    if (CPropInterface::GetDataSourceKind(GetWorkingDataSource()) == kSourceConstant && GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
    QString rtf, plain;
    const bool hadPage = richTextPage_ != nullptr;
    if (hadPage) {
        // An initialised page may hold typing that is not yet in its members, so it is read before
        // the page is destroyed.
        if (richTextPage_->IsInitialised()) richTextPage_->UpdateData(true);
        rtf = richTextPage_->rtfText;
        plain = richTextPage_->plainText;
        RemovePage(richTextPage_.get());
        richTextPage_.reset();
    }
    richTextPage_ = std::make_unique<TRichTextPg>();
    richTextPage_->LoadFrom(richText_, GetWorkingDataSource());
    // LoadFrom has just set the text from the object and source, so the carried text must be put
    // back after it.
    if (hadPage) {
        richTextPage_->rtfText = rtf;
        richTextPage_->plainText = plain;
    }
    AddPage(richTextPage_.get());
}

void TRichTextWizard::Apply(CQVDLabel* label, CLabelObj* object) {
    TDataObjectWizard::Apply(label, object);
    auto* richText = dynamic_cast<CRichText*>(object);
    if (!richText || !label || !richTextPage_) return;
    CDataSource* source = label->GetDataSource(object);
    richTextPage_->SaveTo(richText, source);
    // Only a constant's text is the editor's; other sources compute theirs again.
    if (source && CPropInterface::GetDataSourceKind(source) != kSourceConstant) source->Refresh();
}
