#pragma once
// The markup author at start-up: the stored profile, or the first-start prompt when there is none; then
// the author and the pointer become the markup layer's current user and tool.

class QWidget;

void InitMarkupUser(QWidget* owner);
