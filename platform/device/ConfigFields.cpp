/*
 * Builds the descriptors through which a stored setting, a bool or a text, is written into a typed
 * field. Each Add overload here captures a reference to the caller's field in a function that
 * converts the answer and stores the result; AddSimple files it in the list, and
 * ConfigField::Assign runs it later. Object fields carry a function that fetches the nested object
 * instead. Conversion is finished before the field is written, so a FormatException leaves the old
 * value standing.
 */
#include "platform/device/ConfigFields.h"


#include "core/types/DateTimeConversions.h"
#include "core/util/Exceptions.h"
#include "platform/device/InvariantText.h"

namespace {

using Answer = ConfigField::Answer;

// Turns a parser's empty result into a FormatException. Callers evaluate it on the right of the
// assignment, so a throw comes before the field is touched.
template <class T>
T Required(const std::optional<T>& value)
{
    if (!value)
        throw FormatException();
    return *value;
}

// A boolean answer for a number field converts as 1 or 0, as the platform's type conversion does.
template <class T>
T NumberFrom(const Answer& answer, std::optional<T> (*parse)(std::string_view))
{
    if (const bool* flag = std::get_if<bool>(&answer))
        return *flag ? T(1) : T(0);
    return Required(parse(std::get<std::string>(answer)));
}

// The result refers either to `scratch` or to the text inside `answer`, so both must live as long
// as it is used. A bool reads as "True" or "False", with the capital.
const std::string& TextOf(const Answer& answer, std::string& scratch)
{
    if (const bool* flag = std::get_if<bool>(&answer)) {
        scratch = *flag ? "True" : "False";
        return scratch;
    }
    return std::get<std::string>(answer);
}

}  // namespace

void ConfigField::Assign(const Answer& answer) const
{
    // Object fields have no assign function, and calling an empty std::function would throw; for
    // them this does nothing.
    if (m_assign)
        m_assign(answer);
}

// Leaves m_nested empty, so Nested() gives null for the field. Fields are appended in call order,
// which keeps the list in the order of DescribeFields.
void ConfigFieldList::AddSimple(std::string name, ConfigFieldType type, Annotations annotations,
                                std::function<void(const Answer&)> assign)
{
    ConfigField field;
    field.m_name = std::move(name);
    field.m_type = type;
    field.m_alternateValues = std::move(annotations);
    field.m_assign = std::move(assign);
    m_fields.push_back(std::move(field));
}

// The enumeration's type is known only to the two functions passed in; here its values travel as
// 64-bit integers.
void ConfigFieldList::AddEnumeration(std::string name, Annotations annotations,
                                     std::function<std::optional<std::int64_t>(std::string_view)> byName,
                                     std::function<void(std::int64_t)> store)
{
    AddSimple(std::move(name), ConfigFieldType::Enumeration, std::move(annotations),
              [byName = std::move(byName), store = std::move(store)](const Answer& answer) {
                  std::string scratch;
                  const std::string& text = TextOf(answer, scratch);
                  // A member's name, or its number as the platform's enumeration parser allows.
                  std::optional<std::int64_t> value = byName(text);
                  // Names are tried first and must match exactly. With members Low = 0 and High =
                  // 1, "High" gives 1 by name, while "7" gives 7 by number, as it is not checked
                  // against the members. A bool answer arrives as "True" or "False" and fits only
                  // a member of that name.
                  if (!value)
                      value = InvariantText::ParseInt64(text);
                  // The store function casts to the enumeration's underlying type, so a number too
                  // large for it wraps: 300 in an unsigned 8-bit enumeration becomes 44.
                  store(Required(value));
              });
}

// The nested function is kept, not its result, so a pointer field that is replaced later still
// yields the object it holds at the time of the call.
void ConfigFieldList::AddObject(std::string name, Annotations annotations, std::function<IConfigObject*()> nested)
{
    ConfigField field;
    field.m_name = std::move(name);
    field.m_type = ConfigFieldType::Object;
    field.m_alternateValues = std::move(annotations);
    field.m_nested = std::move(nested);
    m_fields.push_back(std::move(field));
}

void ConfigFieldList::Add(std::string name, bool& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Boolean, std::move(annotations), [&field](const Answer& answer) {
        if (const bool* flag = std::get_if<bool>(&answer))
            field = *flag;
        else
            field = Required(InvariantText::ParseBoolean(std::get<std::string>(answer)));
    });
}

void ConfigFieldList::Add(std::string name, char& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Char, std::move(annotations), [&field](const Answer& answer) {
        std::string scratch;
        const std::string& text = TextOf(answer, scratch);
        // The size is in bytes, so empty text and a character that takes several bytes in UTF-8
        // are refused. A bool answer fails here too, as "True" has four characters and "False"
        // five.
        if (text.size() != 1)
            throw FormatException("String must be exactly one character long.");
        field = text.front();
    });
}

void ConfigFieldList::Add(std::string name, std::int32_t& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Int32, std::move(annotations), [&field](const Answer& answer) {
        field = NumberFrom<std::int32_t>(answer, &InvariantText::ParseInt32);
    });
}

void ConfigFieldList::Add(std::string name, std::int64_t& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Int64, std::move(annotations), [&field](const Answer& answer) {
        field = NumberFrom<std::int64_t>(answer, &InvariantText::ParseInt64);
    });
}

void ConfigFieldList::Add(std::string name, float& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Single, std::move(annotations), [&field](const Answer& answer) {
        field = NumberFrom<float>(answer, &InvariantText::ParseSingle);
    });
}

void ConfigFieldList::Add(std::string name, double& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Double, std::move(annotations), [&field](const Answer& answer) {
        field = NumberFrom<double>(answer, &InvariantText::ParseDouble);
    });
}

void ConfigFieldList::Add(std::string name, Decimal& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::Decimal, std::move(annotations), [&field](const Answer& answer) {
        if (const bool* flag = std::get_if<bool>(&answer))
            field = Decimal(*flag ? 1 : 0);
        else
            field = Required(Decimal::Parse(std::get<std::string>(answer)));
    });
}

void ConfigFieldList::Add(std::string name, DateTime& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::DateTime, std::move(annotations), [&field](const Answer& answer) {
        // A bool has no reading as a date, so it is refused here instead of becoming 1 or 0 as for
        // the number fields.
        if (std::holds_alternative<bool>(answer))
            throw FormatException("Invalid cast from 'Boolean' to 'DateTime'.");
        field = Required(DateTimeConversions::ParseInvariant(std::get<std::string>(answer)));
    });
}

void ConfigFieldList::Add(std::string name, std::string& field, Annotations annotations)
{
    AddSimple(std::move(name), ConfigFieldType::String, std::move(annotations), [&field](const Answer& answer) {
        std::string scratch;
        // Text is taken as it is, empty text included, so this conversion has no failing case of
        // its own.
        field = TextOf(answer, scratch);
    });
}
