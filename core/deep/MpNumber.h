// A multiple-precision real (MPFR) that frees itself, for the deep path's reference orbit and its
// coordinate arithmetic.
#pragma once

#include <mpfr.h>

#include <string>
#include <string_view>

class MpNumber {
public:
    explicit MpNumber(mpfr_prec_t precision);
    MpNumber(const MpNumber&) = delete;
    MpNumber& operator=(const MpNumber&) = delete;
    ~MpNumber();

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

    // Reads a parameter text (blanks, sign, digits, point, fraction, exponent, as the intake
    // accepts them), correctly rounded to this number's precision. False when the text is not
    // such a number.
    bool Read(std::string_view text);

private:
    mpfr_t value_;
};

// value in fixed notation with `decimals` decimals, without trailing zeros ("-0" as "0"): how
// the deep zoom writes coordinate texts.
std::string FixedText(mpfr_srcptr value, int decimals);
