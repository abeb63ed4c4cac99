#pragma once
// A label's worth of sources for data-run tests, without the label class.

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/IRunDataHost.h"
#include "qvd32/data/LabelDataRun.h"

#include <QTemporaryDir>

#include <initializer_list>
#include <map>
#include <memory>

class FakeLabelSources : public IRunSourceLookup {
public:
    // The reference is taken before the pointer is moved and keeps the concrete type for further
    // setters. Adding an id again destroys the source held under it.
    template <class T> T& Add(int id, std::unique_ptr<T> ds) {
        ds->SetID(id);
        T& ref = *ds;
        sources[id] = std::move(ds);
        return ref;
    }
    CDataSource* FindDataSource(int id) const override {
        const auto it = sources.find(id);
        return it == sources.end() ? nullptr : it->second.get();
    }
    // Only the requested name is lowered, so keys must be stored in lower case. The connections
    // are not owned.
    IDatabaseConnection* FindDatabaseConnection(const QString& name) override {
        const auto it = connections.find(name.toLower());
        return it == connections.end() ? nullptr : it->second;
    }

    std::map<int, std::unique_ptr<CDataSource>> sources;
    std::map<QString, IDatabaseConnection*> connections;
};

class ScriptedHost : public IRunDataHost {
public:
    bool PromptForValue(const CDataSource& source, const CPromptFieldFormat&, QString& value) override {
        prompted.push_back(source.GetID());
        // The question is recorded even when no answer is left, and false then tells the run that
        // the prompt was declined.
        if (answers.empty()) return false;
        value = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    bool CheckSpelling(const QString& text) override {
        spelled.push_back(text);
        return !rejected.contains(text);
    }
    bool ReplaceMissingMergeFile(QString& path) override {
        missing.push_back(path);
        if (replacement.isEmpty()) return false;
        path = replacement;
        return true;
    }

    std::vector<QString> answers;
    std::vector<int> prompted;
    std::vector<QString> spelled;
    QStringList rejected;
    std::vector<QString> missing;
    QString replacement;
};

// Values of the listed sources for `instances` label instances, one line per instance: values joined
// with '|'.
inline std::vector<QString> RunValues(LabelDataRun& run, const std::vector<int>& ids, int instances) {
    std::vector<QString> lines;
    // The caller must have started the run: there is no Begin here, and exhaustion is not checked.
    for (int i = 0; i < instances; ++i) {
        QStringList values;
        for (int id : ids)
            values << run.Value(id);
        lines.push_back(values.join(u'|'));
        run.Advance();
    }
    return lines;
}

// The lines of a merge file, as the tests write them.
inline std::vector<QString> Lines(std::initializer_list<const char*> l) {
    std::vector<QString> out;
    for (const char* s : l)
        out.push_back(QString::fromUtf8(s));
    return out;
}
