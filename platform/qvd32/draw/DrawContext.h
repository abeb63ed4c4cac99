#pragma once
// Label-wide settings that objects need while they are laid out and drawn for a label (its tab stops).
// The label sets them for the scope of one Draw; objects laid out on their own use the defaults.

class CTextTabs;

class DrawContext {
public:
    explicit DrawContext(const CTextTabs* tabs);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // The next tab stop after pen position x (twips from the text box's left edge).
    static double NextTabStop(double x);

private:
    const CTextTabs* m_previous;
};
