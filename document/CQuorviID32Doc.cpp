#include "document/CQuorviID32Doc.h"

// Placeholder bodies: the document's behaviour is being filled in.
CQuorviID32Doc::CQuorviID32Doc() = default;
CQuorviID32Doc::~CQuorviID32Doc() = default;
void CQuorviID32Doc::SetModifiedFlag(bool modified) { fw::Document::SetModifiedFlag(modified); }
bool CQuorviID32Doc::OnNewDocument() { return fw::Document::OnNewDocument(); }
bool CQuorviID32Doc::OnOpenDocument(const QString& path) { return fw::Document::OnOpenDocument(path); }
bool CQuorviID32Doc::OnSaveDocument(const QString& path) { return fw::Document::OnSaveDocument(path); }
void CQuorviID32Doc::OnCloseDocument() { fw::Document::OnCloseDocument(); }
void CQuorviID32Doc::DeleteContents() { fw::Document::DeleteContents(); }
void CQuorviID32Doc::Serialize(fw::Archive& ar) { fw::Document::Serialize(ar); }
bool CQuorviID32Doc::LoadForRecovery(const QString&) { return false; }
void CQuorviID32Doc::PromptAfterOpen() {}
