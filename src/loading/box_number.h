#pragma once

#include <QString>
#include <limits>

class Prompts;
class QLineEdit;

// A number typed into a box, on its way into the model.
//
// Every box that takes a value for the model goes through here: its text is
// read as a number in the system's text form, converted from the unit it was
// typed in to the internal unit, and checked against the field it fills. The
// check comes after the conversion because that is where a finite typed
// number can stop being one: 1E+308 ft is infinite in inches, 1E+308 kg is
// infinite in newtons, and 1E-47 mm is nothing in single precision once in
// metres. A value its field cannot hold is refused with one message naming
// the box, and the caller stores nothing.
//
// What a field holds:
// - double precision: any finite value. A number that was not 0 as typed
//   must not become 0 by the conversion either (that is the only way a
//   double field loses a typed value outright).
// - single precision: 0, or a magnitude from the smallest normal float
//   (about 1.18E-38) to the largest (about 3.40E+38). Below the normal range
//   a float keeps fewer than its 24 bits, so fewer than the seven digits its
//   text form promises (1E-44 is held as 9.8E-45, 1E-46 as 0): the value
//   stored would not be the value typed, so such a value counts as outside
//   the field's range, just as one beyond the largest does.

// The precision of the model variable a box fills.
enum class FieldPrecision { double_precision, single_precision };

// The magnitudes a single-precision field holds, besides 0.
inline constexpr double single_field_max = std::numeric_limits<float>::max();
inline constexpr double single_field_min = std::numeric_limits<float>::min();

// From the typed unit to the internal one: one multiplication or one
// division, done as written, so the stored value is exactly what that one
// operation gives (v / 12 and v * (1 / 12.0) can differ in the last bit).
class Conversion {
public:
    constexpr Conversion() = default; // the typed unit is the internal one
    static constexpr Conversion times(double factor) { return Conversion(Op::times, factor); }
    static constexpr Conversion over(double divisor) { return Conversion(Op::over, divisor); }

    constexpr double operator()(double v) const noexcept
    {
        switch (op_) {
        case Op::times: return v * factor_;
        case Op::over: return v / factor_;
        case Op::none: break;
        }
        return v;
    }

private:
    enum class Op { none, times, over };
    constexpr Conversion(Op op, double factor) : op_(op), factor_(factor) {}
    Op op_ = Op::none;
    double factor_ = 1.0;
};

// One box as its dialog reads it.
struct BoxField {
    QString what;                  // names the box in messages: "load magnitude"
    Conversion convert{};          // typed unit to internal unit
    FieldPrecision precision = FieldPrecision::double_precision;
    bool non_negative = false;     // a negative number counts as no number
};

enum class BoxStatus { ok, not_a_number, too_large, too_small };

// Whether `value`, converted from the number `typed`, fits its field (see
// above). Not finite or beyond the single-precision maximum: too_large.
// 0 from a typed number that was not, or a single-precision magnitude
// below the smallest normal float: too_small.
BoxStatus field_fit(double typed, double value, FieldPrecision precision) noexcept;

// Reads `text` for `field`, telling no one: the status, and the value to
// store when it is ok (otherwise `value` is left as it was).
BoxStatus read_field(const QString& text, const BoxField& field, double& value);

// "The <what> is too large." or "The <what> is too small to be stored.";
// empty for the other statuses.
QString fit_message(BoxStatus status, const QString& what);

// Reads `text` for `field` and tells the user when it is refused: text that
// is no number gets `not_a_number` (each dialog words its own), a value that
// does not fit its field gets fit_message. True with `value` set when the
// value may be stored; false, `value` untouched, after the one message.
bool read_box_number(Prompts& prompts, const QString& text, const BoxField& field, const QString& not_a_number,
                     double& value);

// The same for the text of `box`. After a refusal the box has the focus with
// its text selected, so what the user types next replaces the value refused.
bool read_box_number(Prompts& prompts, QLineEdit* box, const BoxField& field, const QString& not_a_number,
                     double& value);
