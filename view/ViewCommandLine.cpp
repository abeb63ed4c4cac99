#include "view/ViewCommandLine.h"

#include "app/CQVDCmdLine.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/PrintOptions.h"

#include <QDir>
#include <QFileInfo>

namespace ViewCommandLine {

void ApplyLayers(CQVDLabel& label, const CQVDCmdLine& commandLine) {
    CLayers& layers = label.GetLayers();
    if (commandLine.layerMode == 0 || commandLine.layerMode == 1) {
        const bool on = commandLine.layerMode == 0;
        for (int i = 0; i < layers.GetCount(); ++i)
            layers.ActivateLayer(layers.GetAt(i), on);
    }
    for (const int n : commandLine.layerNumbers) {
        if (n < 1 || n > layers.GetCount()) continue;
        // The n-th layer in layer order, not counting the annotation layer.
        int seen = 0;
        for (int i = 0; i < layers.GetCount(); ++i) {
            const int id = layers.GetAt(i);
            if (id == CLayers::kAnnotationLayer) continue;
            if (++seen == n) {
                layers.ActivateLayer(id, !layers.IsActive(id));
                break;
            }
        }
    }
}

void RemapMergeFiles(CQVDLabel& label, const CQVDCmdLine& commandLine) {
    if (!commandLine.remapMergeFile) return;
    const std::vector<QString> paths = label.GetMergeFilePaths();
    const int n = commandLine.remapIndex;
    if (n < 1 || n > int(paths.size())) return;
    // A relative path on the command line names a file from the current folder; the label would take it
    // from its document's folder, so it is stored absolute.
    QString path = commandLine.remapPath;
    if (!path.trimmed().isEmpty() && QFileInfo(path).isRelative())
        path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    label.RemapMergeFile(paths[size_t(n - 1)], path);
}

void ApplyPrintSettings(PrintOptions& options, const CQVDCmdLine& commandLine) {
    options.startRow = commandLine.startRow;
    options.startColumn = commandLine.startColumn;
    if (commandLine.printOrder == 0)
        options.rowsFirst = 1;
    else if (commandLine.printOrder == 1)
        options.rowsFirst = 0;
    options.useFlagD = int(commandLine.useFlags & 1u);
    options.useFlagS = int(commandLine.useFlags & 2u);
    options.useFlagR = int(commandLine.useFlags & 4u);
}

} // namespace ViewCommandLine
