#pragma once
// One named input format of the prompt field formats file: what the operator reads (name, description,
// example), the regular expression a prompted value must match, and whether a length limit makes sense.

#include <QString>

#include <vector>

struct TPromptFieldFormat {
    QString name;
    QString description;
    QString example;
    bool disableMaxLength = false;
    QString regex;

    friend bool operator==(const TPromptFieldFormat&, const TPromptFieldFormat&) = default;
};

using TPromptFieldFormatList = std::vector<TPromptFieldFormat>;
