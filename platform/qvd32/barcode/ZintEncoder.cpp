/*
 * Turns a ZintRequest into a ZintResult through libzint and shapes that result into bar patterns.
 * RunZint, LinearFromZint and MatrixFromZint all go through Lookup, which answers from a
 * per-thread list of recent results and calls EncodeWithZint on a miss. EncodeWithZint borrows the
 * thread's reused zint symbol, fills its inputs, encodes, and copies everything out before the
 * symbol is used again. The remaining functions work on element lists or digit strings and keep no
 * state.
 */
#include "qvd32/barcode/ZintEncoder.h"

#include <QHashFunctions>
#include <zint.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace barcode {

namespace {
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// One zint symbol per thread, cleared between uses: creating one zeroes some 30 KB of module storage,
// which cost a print run more than the encoding itself.
class ReusedSymbol {
public:
    // The thread's symbol with zint's defaults, or null when zint cannot allocate one.
    static zint_symbol* Acquire() {
        // Two symbols are kept: m_symbol does the encoding, m_pristine is never encoded with and
        // supplies the default values. After Discard only m_symbol has to be created again.
        ReusedSymbol& r = Instance();
        if (!r.m_pristine) r.m_pristine.reset(ZBarcode_Create());
        if (!r.m_symbol) r.m_symbol.reset(ZBarcode_Create());
        if (!r.m_symbol || !r.m_pristine) return nullptr;
        // ZBarcode_Clear resets zint's outputs but leaves the inputs, so both steps are needed;
        // without ResetInputs the options of the previous request would leak into this one.
        ZBarcode_Clear(r.m_symbol.get());
        ResetInputs(*r.m_symbol, *r.m_pristine);
        return r.m_symbol.get();
    }
    // After a failed encoding the module storage may hold bits beyond the rows zint reported, which
    // clearing would miss: the next use starts from a new symbol.
    static void Discard() { Instance().m_symbol.reset(); }

private:
    static ReusedSymbol& Instance() {
        thread_local ReusedSymbol r;
        return r;
    }
    // Every input an encoder may have changed goes back to zint's default.
    static void ResetInputs(zint_symbol& s, const zint_symbol& d) {
        s.symbology = d.symbology;
        s.height = d.height;
        s.scale = d.scale;
        s.whitespace_width = d.whitespace_width;
        s.whitespace_height = d.whitespace_height;
        s.border_width = d.border_width;
        s.output_options = d.output_options;
        std::memcpy(s.primary, d.primary, sizeof s.primary);
        s.option_1 = d.option_1;
        s.option_2 = d.option_2;
        s.option_3 = d.option_3;
        s.show_hrt = d.show_hrt;
        s.fontsize = d.fontsize;
        s.input_mode = d.input_mode;
        s.eci = d.eci;
        s.dot_size = d.dot_size;
        s.guard_descent = d.guard_descent;
        s.structapp = d.structapp;
        s.warn_level = d.warn_level;
        s.debug = d.debug;
    }
    SymbolPtr m_symbol;
    SymbolPtr m_pristine;
};
} // namespace

namespace {

// Compares every field of the request. A field added to ZintRequest must be added here too, or two
// different requests would share one cached result.
bool SameRequest(const ZintRequest& a, const ZintRequest& b) {
    return a.symbology == b.symbology && a.option1 == b.option1 && a.option2 == b.option2 && a.option3 == b.option3 &&
           a.inputMode == b.inputMode && a.outputOptions == b.outputOptions && a.height == b.height &&
           a.vector == b.vector && a.data == b.data && a.primary == b.primary;
}

// Declared ahead because Lookup calls it before its definition further down.
ZintResult EncodeWithZint(const ZintRequest& req);

} // namespace

namespace {

// One remembered request with its result. elements holds the split of elementsRow alone; -1 means
// that no row has been split yet, and LinearFromZint fills both on demand.
struct CachedSymbol {
    std::size_t key = 0; // RequestKey of the request, compared first
    ZintRequest request;
    ZintResult result;
    // The bars and spaces of one row, split out once.
    int elementsRow = -1;
    std::vector<BarElement> elements;
};

// A label is encoded several times for the same data (scan, layout, data check, drawing), and a PDF417
// tries every column count: the last results of this thread are kept so that zint runs once per
// distinct symbol. The reference is valid until the next call.
std::size_t RequestKey(const ZintRequest& r) {
    // Height and vector are left out of the hash, so requests differing only in those get equal
    // keys; SameRequest then tells them apart.
    return qHashMulti(0, r.symbology, r.option1, r.option2, r.option3, r.inputMode, r.outputOptions, r.data, r.primary);
}

CachedSymbol& Lookup(const ZintRequest& req) {
    constexpr std::size_t kKept = 40;
    thread_local std::vector<CachedSymbol> recent;
    const std::size_t key = RequestKey(req);
    // Searches from the newest entry back. The key is compared first, which spares most of the
    // string comparisons in SameRequest.
    for (auto it = recent.rbegin(); it != recent.rend(); ++it)
        if (it->key == key && SameRequest(it->request, req)) return *it;
    // At 40 entries the oldest one makes room. A hit does not move its entry, so age counts from
    // the encoding, not from the last use.
    if (recent.size() == kKept) recent.erase(recent.begin());
    recent.push_back({key, req, EncodeWithZint(req), -1, {}});
    return recent.back();
}

} // namespace

// Returns a copy, so the caller's result outlives later changes to the cache.
ZintResult RunZint(const ZintRequest& req) {
    return Lookup(req).result;
}

namespace {

ZintResult EncodeWithZint(const ZintRequest& req) {
    ZintResult out;
    zint_symbol* const sym = ReusedSymbol::Acquire();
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
    // A height of 0 keeps zint's default.
    if (req.height > 0) sym->height = req.height;
    if (!req.primary.isEmpty()) {
        // primary is a fixed array in the symbol: longer text is cut to leave room for the
        // terminating zero.
        const auto n = std::min<qsizetype>(req.primary.size(), qsizetype(sizeof(sym->primary)) - 1);
        std::memcpy(sym->primary, req.primary.constData(), std::size_t(n));
        sym->primary[n] = 0;
    }
    // Empty data never reaches zint. It is reported as a length error, which ZintErrorToCheckCode
    // turns into 0.
    if (req.data.isEmpty()) {
        out.code = ZINT_ERROR_TOO_LONG;
        return out;
    }
    out.code = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char*>(req.data.constData()), int(req.data.size()));
    out.errorText = QString::fromUtf8(sym->errtxt);
    // Codes below ZINT_ERROR are warnings: the symbol is usable and the copy goes on, with the
    // warning text in errorText.
    if (out.code >= ZINT_ERROR) {
        ReusedSymbol::Discard();
        return out;
    }
    if (req.vector) {
        // The vector output draws human-readable text for some symbologies; only the shapes are used.
        if (ZBarcode_Buffer_Vector(sym, 0) >= ZINT_ERROR || !sym->vector) {
            ReusedSymbol::Discard();
            out.code = ZINT_ERROR_ENCODING_PROBLEM;
            return out;
        }
        // The shapes belong to the symbol and go with its next clearing, so they are copied into
        // the result here.
        out.vectorWidth = sym->vector->width;
        out.vectorHeight = sym->vector->height;
        for (auto* h = sym->vector->hexagons; h; h = h->next)
            out.hexes.push_back(HexModule{h->x, h->y, h->diameter, h->rotation});
        for (auto* c = sym->vector->circles; c; c = c->next)
            out.rings.push_back(Ring{c->x, c->y, c->diameter, c->width, c->colour != 0});
    }
    out.rows = sym->rows;
    out.width = sym->width;
    // One entry per module, row after row, as Dark reads it. zint packs eight modules to a byte,
    // lowest bit first: column 10 is bit 2 of byte 1.
    out.modules.resize(std::size_t(out.rows) * std::size_t(out.width));
    for (int r = 0; r < out.rows; ++r)
        for (int c = 0; c < out.width; ++c)
            out.modules[std::size_t(r) * std::size_t(out.width) + std::size_t(c)] =
                (sym->encoded_data[r][c >> 3] >> (c & 7)) & 1;
    out.text = QString::fromUtf8(reinterpret_cast<const char*>(sym->text));
    return out;
}

} // namespace

// Every failure other than a wrong length counts as invalid data, including zint running out of
// memory.
int ZintErrorToCheckCode(int zintCode) {
    return zintCode == ZINT_ERROR_TOO_LONG ? 0 : 1;
}

// Trims the light modules at both ends, then joins equal neighbours into runs. The row 00110100
// gives bar 2, space 1, bar 1. A row without dark modules, or a row number out of range, gives an
// empty list.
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

// Appends to what `out` already holds, so a symbol can be built from several calls; startWithBar
// has to continue the alternation. "211" adds bar 2, space 1, bar 1.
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

// The first pass finds the narrowest width, leaving out the gap positions so that a thin gap
// cannot pass for the narrow width. The second rewrites the widths: with ratio 2.5, the widths 1,
// 3, 1 become 1, 2.5, 1. With period 10 the elements at index 9, 19 and so on are gaps.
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
    // The reference points into the cache, so nothing below may call Lookup again before the last
    // use of r.
    CachedSymbol& cached = Lookup(req);
    const ZintResult& r = cached.result;
    if (r.Failed()) {
        pat.error = ZintErrorToCheckCode(r.code);
    } else {
        // A negative row means the last one.
        const int useRow = row < 0 ? r.rows - 1 : row;
        // The split is kept with the cached symbol; asking for another row replaces it.
        if (cached.elementsRow != useRow) {
            cached.elements = ElementsFromRow(r, useRow);
            cached.elementsRow = useRow;
        }
        pat.elements = cached.elements;
        pat.hrText = r.text;
        if (pat.elements.empty()) pat.error = 1;
    }
    // Filled on failure as well, so the caller can read zint's code and error text.
    if (result) *result = r;
    return pat;
}

BarPattern MatrixFromZint(const ZintRequest& req) {
    BarPattern pat;
    const ZintResult& r = Lookup(req).result;
    if (r.Failed()) {
        pat.error = ZintErrorToCheckCode(r.code);
        return pat;
    }
    pat.rows = r.rows;
    pat.cols = r.width;
    pat.matrix = r.modules;
    pat.hexes = r.hexes;
    pat.rings = r.rings;
    pat.vectorWidth = r.vectorWidth;
    pat.vectorHeight = r.vectorHeight;
    pat.quietLeft = pat.quietRight = 0;
    return pat;
}

// Walks the elements with a running position in modules, starting at 0 with the first element.
// Touching a range's edge does not count: for the range 0 to 3 a bar from 2 to 3 descends, one
// from 3 to 5 does not. Bars outside the ranges keep their descent.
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

// The empty test comes first because AllDigits is true for an empty string.
int DigitsError(const QString& text) {
    if (text.isEmpty()) return 5;
    return AllDigits(text) ? -1 : 1;
}

// Compares with '0' to '9' directly, so digits of other scripts are refused.
bool AllDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace barcode
