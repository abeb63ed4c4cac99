#pragma once
// The view's Label Properties command (File > Label Properties..., Ctrl+L, "Label Layout ... " of the context
// menu): runs the sheet on the unrotated label and records an OK as one "Label Formatting" undo step.

class CQuorviID32View;

// IDOK when the sheet was applied, IDCANCEL when it was cancelled.
int RunLabelProperties(CQuorviID32View& view);
