// A multiple-precision real that frees itself.
#include "core/deep/MpNumber.h"

#include <string>

MpNumber::MpNumber(mpfr_prec_t precision) {
    mpfr_init2(value_, precision);
    // mpfr_init2 leaves the number NaN; setting +0 gives a number that is never read a defined
    // value.
    mpfr_set_zero(value_, 1);
}

MpNumber::~MpNumber() {
    mpfr_clear(value_);
}

bool MpNumber::Read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // MPFR wants digits on both sides of nothing in particular, but not a lone point: the
    // number is rewritten as sign, integer digits (at least one), point, fraction, exponent.
    std::string clean;
    // For example, " -.5e3" becomes "-0.50e3", and "7" becomes "7.0". The appended '0' gives the
    // point a digit after it, and a trailing zero does not change the value.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return text.substr(start, i - start);
    };
    const std::string_view integer = digits();
    std::string_view fraction;
    bool point = false;
    if (i < text.size() && text[i] == '.') {
        point = true;
        ++i;
        fraction = digits();
    }
    // A text with no digits and no point, such as "" or "-", is refused, while a lone point passes
    // and reads as 0.
    if (integer.empty() && fraction.empty() && !point) return false;
    clean += integer.empty() ? std::string_view("0") : integer;
    clean += '.';
    clean += fraction;
    clean += '0';
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        const std::string_view exponent = digits();
        // An exponent mark with no digits after it, such as "1e" or "1e+", is refused.
        if (exponent.empty()) return false;
        clean += exponent;
    }
    // Only leading blanks are skipped, so trailing blanks or any other leftover characters make
    // the read fail.
    if (i != text.size()) return false;
    char* end = nullptr;
    mpfr_strtofr(value_, clean.c_str(), &end, 10, MPFR_RNDN);
    return end == clean.c_str() + clean.size();
}

std::string FixedText(mpfr_srcptr value, int decimals) {
    char* buffer = nullptr;
    // RN rounds to nearest. The trimming below then turns "1.500" into "1.5" and "2.000" into "2".
    const int length = mpfr_asprintf(&buffer, "%.*RNf", decimals, value);
    std::string text = length >= 0 ? std::string(buffer, static_cast<std::size_t>(length)) : "";
    if (buffer) mpfr_free_str(buffer);
    // Trimming happens only when a point is present, so a text printed with 0 decimals, such as
    // "100", keeps its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A small negative value rounds to a text such as "-0.00", which trims to "-0" and is written
    // as "0".
    if (text == "-0") text = "0";
    return text;
}
