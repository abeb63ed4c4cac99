/*
 * Reads and parses the formats file; both failures raise the same error code, so a caller gets
 * either the whole list or an exception.
 */
#include "datasources/prompts/PromptFieldFormats.h"

#include "app/ErrorReporting.h"
#include "app/helpers/TextFiles.h"

TPromptFieldFormatList LoadPromptFieldFormats(const QString& path) {
    QString text;
    if (!ReadTextFile(path, text)) ThrowException(kPromptFormatsErrorCode);
    std::optional<TPromptFieldFormatList> formats = ParsePromptFieldFormats(text);
    if (!formats) ThrowException(kPromptFormatsErrorCode);
    return std::move(*formats);
}
