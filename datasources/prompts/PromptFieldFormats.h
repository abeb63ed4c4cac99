#pragma once
// The prompt field formats file ("PromptFieldFormats.xml" in the installation folder): every element named
// "PromptFieldFormat", wherever it stands, is one format, in document order, with the five attributes "name",
// "description", "example", "disableMaxLength" (true exactly for "true" in any case) and "regex".

#include "datasources/prompts/TPromptFieldFormat.h"

#include <optional>

inline constexpr const char* kPromptFieldFormatsFile = "PromptFieldFormats.xml";
inline constexpr unsigned kPromptFormatsErrorCode = 14;

// The formats of an XML text; nullopt when it is not well-formed XML or an element lacks an attribute. Any
// encoding named by the text's own declaration is ignored: the text is already decoded. DTDs are not read
// and no entity beyond XML's own is expanded.
std::optional<TPromptFieldFormatList> ParsePromptFieldFormats(const QString& text);

// Reads the file (UTF-16LE or UTF-8 with their marks, else Windows-1252); throws TException 14 when it
// cannot be read or parsed.
TPromptFieldFormatList LoadPromptFieldFormats(const QString& path);
