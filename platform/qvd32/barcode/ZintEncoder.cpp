#include "qvd32/barcode/ZintEncoder.h"

#include <zint.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace barcode {

namespace {
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
} // namespace

namespace {

bool SameRequest(const ZintRequest& a, const ZintRequest& b) {
    return a.symbology == b.symbology && a.option1 == b.option1 && a.option2 == b.option2 &&
           a.option3 == b.option3 && a.inputMode == b.inputMode && a.outputOptions == b.outputOptions &&
           a.height == b.height && a.vector == b.vector && a.data == b.data && a.primary == b.primary;
}

ZintResult EncodeWithZint(const ZintRequest& req);

} // namespace

// A label is encoded several times for the same data (layout, scan, drawing); the last few results of
// this thread are kept so that zint runs once per distinct symbol.
ZintResult RunZint(const ZintRequest& req) {
    struct Entry {
        ZintRequest request;
        ZintResult result;
    };
    constexpr std::size_t kKept = 8;
    thread_local std::vector<Entry> recent;
    for (const Entry& e : recent)
        if (SameRequest(e.request, req)) return e.result;
    ZintResult out = EncodeWithZint(req);
    if (recent.size() == kKept) recent.erase(recent.begin());
    recent.push_back({req, out});
    return out;
}

namespace {

ZintResult EncodeWithZint(const ZintRequest& req) {
    ZintResult out;
    std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
    if (!sym) {
        out.code = ZINT_ERROR_MEMORY;
        return out;
    }
    sym->symbology = req.symbology;
    sym->option_1 = req.option1;
    sym->option_2 = req.option2;
    sym->option_3 = req.option3;
    sym->input_mode = req.inputMode;
    sym->output_options = req.outputOptions;
    sym->show_hrt = 0;
    if (req.height > 0) sym->height = req.height;
    if (!req.primary.isEmpty()) {
        const auto n = std::min<qsizetype>(req.primary.size(), qsizetype(sizeof(sym->primary)) - 1);
        std::memcpy(sym->primary, req.primary.constData(), std::size_t(n));
        sym->primary[n] = 0;
    }
    if (req.data.isEmpty()) {
        out.code = ZINT_ERROR_TOO_LONG;
        return out;
    }
    out.code =
        ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(req.data.constData()), int(req.data.size()));
    out.errorText = QString::fromUtf8(sym->errtxt);
    if (out.code >= ZINT_ERROR) return out;
    if (req.vector) {
        // The vector output draws human-readable text for some symbologies; only the shapes are used.
        if (ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR || !sym->vector) {
            out.code = ZINT_ERROR_ENCODING_PROBLEM;
            return out;
        }
        out.vectorWidth = sym->vector->width;
        out.vectorHeight = sym->vector->height;
        for (auto* h = sym->vector->hexagons; h; h = h->next)
            out.hexes.push_back(HexModule{h->x, h->y, h->diameter, h->rotation});
        for (auto* c = sym->vector->circles; c; c = c->next)
            out.rings.push_back(Ring{c->x, c->y, c->diameter, c->width, c->colour != 0});
    }
    out.rows = sym->rows;
    out.width = sym->width;
    out.modules.resize(std::size_t(out.rows) * std::size_t(out.width));
    for (int r = 0; r < out.rows; ++r)
        for (int c = 0; c < out.width; ++c)
            out.modules[std::size_t(r) * std::size_t(out.width) + std::size_t(c)] =
                (sym->encoded_data[r][c >> 3] >> (c & 7)) & 1;
    out.text = QString::fromUtf8(reinterpret_cast<const char*>(sym->text));
    return out;
}

} // namespace

int ZintErrorToCheckCode(int zintCode) {
    return zintCode == ZINT_ERROR_TOO_LONG ? 0 : 1;
}

std::vector<BarElement> ElementsFromRow(const ZintResult& r, int row) {
    std::vector<BarElement> out;
    if (row < 0 || row >= r.rows) return out;
    int first = 0, last = r.width - 1;
    while (first < r.width && !r.Dark(row, first))
        ++first;
    while (last >= first && !r.Dark(row, last))
        --last;
    for (int c = first; c <= last;) {
        const bool dark = r.Dark(row, c);
        int run = 0;
        while (c <= last && r.Dark(row, c) == dark) {
            ++run;
            ++c;
        }
        BarElement e;
        e.width = run;
        e.bar = dark;
        out.push_back(e);
    }
    return out;
}

void AppendWidths(std::vector<BarElement>& out, const char* widths, bool startWithBar) {
    bool bar = startWithBar;
    for (const char* p = widths; *p; ++p) {
        BarElement e;
        e.width = *p - '0';
        e.bar = bar;
        out.push_back(e);
        bar = !bar;
    }
}

void MakeTwoWidth(std::vector<BarElement>& elements, double ratio, int period, double gap) {
    double narrow = 1e9;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (period <= 0 || int(i % std::size_t(period)) != period - 1) narrow = std::min(narrow, elements[i].width);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        BarElement& e = elements[i];
        if (period > 0 && int(i % std::size_t(period)) == period - 1)
            e.width = gap;
        else
            e.width = e.width > narrow ? ratio : 1.0;
    }
}

} // namespace barcode

namespace barcode {

BarPattern LinearFromZint(const ZintRequest& req, ZintResult* result, int row) {
    BarPattern pat;
    ZintResult r = RunZint(req);
    if (r.Failed()) {
        pat.error = ZintErrorToCheckCode(r.code);
    } else {
        pat.elements = ElementsFromRow(r, row < 0 ? r.rows - 1 : row);
        pat.hrText = r.text;
        if (pat.elements.empty()) pat.error = 1;
    }
    if (result) *result = std::move(r);
    return pat;
}

BarPattern MatrixFromZint(const ZintRequest& req) {
    BarPattern pat;
    ZintResult r = RunZint(req);
    if (r.Failed()) {
        pat.error = ZintErrorToCheckCode(r.code);
        return pat;
    }
    pat.rows = r.rows;
    pat.cols = r.width;
    pat.matrix = std::move(r.modules);
    pat.hexes = std::move(r.hexes);
    pat.rings = std::move(r.rings);
    pat.vectorWidth = r.vectorWidth;
    pat.vectorHeight = r.vectorHeight;
    pat.quietLeft = pat.quietRight = 0;
    return pat;
}

void SetDescent(std::vector<BarElement>& elements, const std::vector<std::pair<int, int>>& ranges, double descent) {
    double x = 0;
    for (BarElement& e : elements) {
        const double x0 = x, x1 = x + e.width;
        x = x1;
        if (!e.bar) continue;
        for (const auto& [from, to] : ranges)
            if (x0 < to && x1 > from) e.descent = descent;
    }
}

QString DigitsOnly(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

int DigitsError(const QString& text) {
    if (text.isEmpty()) return 5;
    return AllDigits(text) ? -1 : 1;
}

bool AllDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace barcode
