/*
 * Encodes text as Code 128 within one fixed subset (1 = A, 2 = B, 3 = C), without switching
 * subsets along the way. Code128Values turns the text into symbol values framed by start, check
 * and stop; EncodeCode128 looks up the bar widths of those values and appends them to the output.
 * An empty value list is the failure signal between the two. Function characters travel in the
 * text as the private code points F0F1 to F0F4.
 */
#include "qvd32/barcode/Code128Encoder.h"

#include "qvd32/barcode/ZintEncoder.h"

namespace barcode {

namespace {
// The position in this table is the symbol value, so the order must not change.
const char* const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kFnc1 = 102, kFnc2 = 97, kFnc3 = 96;
constexpr int kStop = 106;

bool IsFnc(char16_t c) {
    return c >= 0xF0F1 && c <= 0xF0F4;
}

// Value of a character (below 128) in subset A or B; -1 when not present.
int ValueAB(int c, int subset) {
    // Subset A holds control characters but no lower case: tab (9) is 73 and "A" is 33. Subset B
    // is the reverse: "a" is 65 and tab has no value.
    if (subset == 1) {
        if (c >= 0 && c < 32) return c + 64;
        if (c >= 32 && c < 96) return c - 32;
        return -1;
    }
    if (c >= 32 && c < 128) return c - 32;
    return -1;
}
} // namespace

const char* Code128Pattern(int value) {
    return value >= 0 && value < 107 ? kPatterns[value] : "";
}

std::vector<int> Code128Values(const QString& data, int subset) {
    std::vector<int> v;
    if (subset < 1 || subset > 3) return {};
    v.push_back(102 + subset); // start A 103, B 104, C 105
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char16_t c = data.at(i).unicode();
        if (IsFnc(c)) {
            switch (c) {
            case 0xF0F1:
                v.push_back(kFnc1);
                break;
            case 0xF0F2:
                if (subset == 3) return {};
                v.push_back(kFnc2);
                break;
            case 0xF0F3:
                if (subset == 3) return {};
                v.push_back(kFnc3);
                break;
            default:
                if (subset == 3) return {};
                // FNC4 has a different value in each subset, 101 in A and 100 in B; FNC1 is 102 in
                // all three.
                v.push_back(subset == 1 ? 101 : 100);
                break;
            }
            continue;
        }
        if (subset == 3) {
            // Subset C packs two digits into a value, "1234" becoming 12 and 34, so an odd digit
            // count fails, as does an FNC1 in the middle of a pair.
            if (i + 1 >= data.size()) return {};
            const char16_t d = data.at(i + 1).unicode();
            if (c < '0' || c > '9' || d < '0' || d > '9') return {};
            v.push_back((c - '0') * 10 + (d - '0'));
            ++i;
            continue;
        }
        int code = c;
        // In subset B, é (233) becomes FNC4 followed by "i" (105), thus 100 and 73. In subset A it
        // fails, as lower case is absent there.
        if (code >= 128 && code < 256) { // extended Latin-1 through FNC4
            v.push_back(subset == 1 ? 101 : 100);
            code -= 128;
        }
        const int value = ValueAB(code, subset);
        if (value < 0) return {};
        v.push_back(value);
    }
    // A lone start value means the text was empty, and no symbol is made for that.
    if (v.size() < 2) return {};
    // The start value counts once and the others by position, the first having weight 1. "12" in
    // subset C sums to 105 + 12 = 117, so the check value is 14 and the result 105, 12, 14, 106.
    int sum = v[0];
    for (std::size_t i = 1; i < v.size(); ++i)
        sum += int(i) * v[i];
    v.push_back(sum % 103);
    v.push_back(kStop);
    return v;
}

bool EncodeCode128(const QString& data, int subset, std::vector<BarElement>& out) {
    const std::vector<int> values = Code128Values(data, subset);
    if (values.empty()) return false;
    // Clearing comes after the check, so a failed encoding leaves the caller's elements untouched.
    out.clear();
    for (int value : values)
        AppendWidths(out, Code128Pattern(value));
    return true;
}

} // namespace barcode
