/*
 * Looks up the text for an exception's cause and sends it to the installed presenter, or to
 * standard error while none is set. ReportError goes through the virtual Message, so a derived
 * class changes what is shown by overriding Message alone.
 */
#include "framework/core/exceptions.h"

#include "framework/core/strings.h"
#include "framework/ids.h"

#include <cstdio>

namespace fw {

namespace {
ErrorPresenter g_presenter = nullptr;

void PresentText(const QString& text)
{
    if (g_presenter) {
        g_presenter(text);
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}
} // namespace

void SetErrorPresenter(ErrorPresenter presenter)
{
    g_presenter = presenter;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return "fw::Exception";
}

QString Exception::Message() const
{
    return Str(AFX_IDP_INTERNAL_FAILURE);
}

void Exception::ReportError() const
{
    const QString text = Message();
    // An empty message means there is nothing to show, so no blank box appears.
    if (!text.isEmpty()) PresentText(text);
}

QString ArchiveException::Message() const
{
    // The archive texts follow the file-error texts in the framework table (61856 + 24 + cause).
    const QString text = FormatMessageText(Str(AFX_IDP_FILE_NONE + 24 + cause), {fileName});
    return text.isEmpty() ? Str(AFX_IDP_INTERNAL_FAILURE) : text;
}

QString FileException::Message() const
{
    // fileNotFound is 2, so its text is 61858.
    const QString text = FormatMessageText(Str(AFX_IDP_FILE_NONE + cause), {path});
    return text.isEmpty() ? Str(AFX_IDP_INTERNAL_FAILURE) : text;
}

} // namespace fw
