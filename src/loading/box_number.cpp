/*
 * Turns the text of a box into a number the model can store, or into a status and one message.
 * read_field parses the text, converts the unit and asks field_fit whether the result fits the
 * field. The first read_box_number adds the message, and the second adds the focus on the box. The
 * caller's value is written only on ok.
 */
#include "loading/box_number.h"

#include <QLineEdit>
#include <cmath>

#include "model/numtext.h"
#include "platform/focus.h"
#include "platform/prompts.h"

BoxStatus field_fit(double typed, double value, FieldPrecision precision) noexcept
{
    const bool single = precision == FieldPrecision::single_precision;
    // This test must come first: a NaN makes each comparison below false and would come out as ok.
    if (!std::isfinite(value)) return BoxStatus::too_large;
    const double size = std::fabs(value);
    if (single && size > single_field_max) return BoxStatus::too_large;
    // In double precision, 1E-323 lb/ft divided by 12 rounds to 0 and is refused here, while a
    // typed 0 stays valid.
    if (typed != 0 && size == 0) return BoxStatus::too_small;
    if (single && size != 0 && size < single_field_min) return BoxStatus::too_small;
    return BoxStatus::ok;
}

BoxStatus read_field(const QString& text, const BoxField& field, double& value)
{
    double typed = 0;
    if (!parse_number(text.toStdString(), typed) || (field.non_negative && typed < 0)) return BoxStatus::not_a_number;
    const double converted = field.convert(typed);
    const BoxStatus fit = field_fit(typed, converted, field.precision);
    if (fit == BoxStatus::ok) value = converted;
    return fit;
}

QString fit_message(BoxStatus status, const QString& what)
{
    switch (status) {
    case BoxStatus::too_large: return QStringLiteral("The %1 is too large.").arg(what);
    case BoxStatus::too_small: return QStringLiteral("The %1 is too small to be stored.").arg(what);
    case BoxStatus::ok:
    case BoxStatus::not_a_number: break;
    }
    return {};
}

bool read_box_number(Prompts& prompts, const QString& text, const BoxField& field, const QString& not_a_number,
                     double& value)
{
    const BoxStatus status = read_field(text, field, value);
    if (status == BoxStatus::ok) return true;
    prompts.message(status == BoxStatus::not_a_number ? not_a_number : fit_message(status, field.what));
    return false;
}

bool read_box_number(Prompts& prompts, QLineEdit* box, const BoxField& field, const QString& not_a_number,
                     double& value)
{
    if (read_box_number(prompts, box->text(), field, not_a_number, value)) return true;
    focus_box(box);
    return false;
}
