/*
 * Builds the fixed list of languages once and looks up a language's details by its key. Specs
 * writes each language as a plain RowSpec, MakeRow turns one spec into a LanguageDetails, and the
 * LanguageTable constructor stores each result beside its key in the order Specs gives. Instance
 * triggers that work on its first call and returns the same object afterwards. The specs are
 * dropped when the constructor ends, so the details own copies of their texts. The rows are const
 * to callers and nothing here changes them later, so concurrent lookups need no lock.
 */
#include "platform/localisation/LanguageTable.h"

namespace Tarnby::Localisation {

namespace {

// Flat form of one language, filled by position in Specs. The braces there name no fields, so the
// order of these members is the order of the values in each row. Swapping two members of the same
// type would still compile and would silently swap their texts in the whole table.
struct RowSpec
{
    // What Find compares, in lower case with underscores. It is stored beside the details and not
    // in them, so code holding only a LanguageDetails has just the upper-case title.
    const char* m_key;
    // The key in upper case, written out by hand, so a changed key needs the same change here.
    const char* m_title;
    const char* m_acceptHeader;
    // Not unique: both Chinese rows use "zh", so a culture code cannot lead back to a single row.
    const char* m_cultureCode;
    // Must not be null, because MakeRow assigns it to a std::string. The two Chinese rows pass ""
    // to have no gap, the others a space.
    const char* m_delimiter;
    TimeSpanFormat m_long;
    TimeSpanFormat m_short;
    // The placeholder numbers are fixed and only their places in the pattern vary: 5 March 2024 is
    // "5 March, 2024" with the English "{0} {1}, {2}" but "2024年3月5日" with the Japanese
    // "{2}年{1}月{0}日".
    const char* m_dateFormat;
    // D2 pads the minute to two digits, so nine hours and five minutes give "9:05". Only 12-hour
    // rows use {2}, either after the time as in English or before it as in Korean.
    const char* m_timeFormat;
    // Goes together with the two markers below: a 24-hour row passes NONE for both, a 12-hour row
    // gives both.
    bool m_is24Hour;
    const char* m_am;  // null: none
    const char* m_pm;
    std::optional<MonthNames> m_longMonths;  // also says whether {1} is a month name
    // Present exactly when the long names are. MakeRow looks at the long names alone to set
    // UseMonthNames, so a row with only one of the two lists would break that pairing.
    std::optional<MonthNames> m_shortMonths;
};

// Copies one spec into a new LanguageDetails. The object can be changed only in here, since the
// returned pointer is to const. Apart from the two markers, each text pointer must be non-null.
std::shared_ptr<const LanguageDetails> MakeRow(const RowSpec& spec)
{
    auto details = std::make_shared<LanguageDetails>();
    details->Title = spec.m_title;
    details->AcceptHeader = spec.m_acceptHeader;
    details->CultureCode = spec.m_cultureCode;
    details->TimeSpanDelimeter = spec.m_delimiter;
    details->TimeSpanFormatLong = spec.m_long;
    details->TimeSpanFormatShort = spec.m_short;
    // A reference, so the assignments below write into the details themselves and not into a copy.
    DateTimeFormat& format = details->DateFormat;
    format.DateFormat = spec.m_dateFormat;
    format.LongMonths = spec.m_longMonths;
    format.ShortMonths = spec.m_shortMonths;
    format.TimeFormat = spec.m_timeFormat;
    format.Is24Hour = spec.m_is24Hour;
    // Building a std::string from a null pointer is undefined, so a NONE marker is skipped and the
    // optional stays empty. Each marker is tested by itself.
    if (spec.m_am)
        format.AM = spec.m_am;
    if (spec.m_pm)
        format.PM = spec.m_pm;
    // Derived here so that no row can state it wrongly: Danish has month names and gets true,
    // Japanese passes std::nullopt and gets false, which means {1} takes the month's number.
    format.UseMonthNames = spec.m_longMonths.has_value();
    return details;
}

// The delimiter of the rows whose time span parts are set apart, as in "2d 5h".
constexpr const char* SPACE = " ";
// Typed as a character pointer and used for the AM and PM markers of 24-hour rows, where MakeRow
// reads it as no marker.
constexpr const char* NONE = nullptr;

// Lists the languages in table order. The vector is a temporary that only the LanguageTable
// constructor uses. To add a language, append a row with all fourteen values in RowSpec order, a
// key not used before and, if it has month names, twelve in both lists.
std::vector<RowSpec> Specs()
{
    // Shared by the two Spanish rows, which differ in key, title, header, culture code and date
    // pattern: the Mexican one puts "de" between day and month.
    const MonthNames spanishLong{"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                 "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    const MonthNames spanishShort{"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"};
    const TimeSpanFormat spanishWords{"{0} días", "{0} horas", "{0} minutos", "{0} segundos"};
    // Short forms for the rows whose day, hour, minute and second can be cut to these letters:
    // English, both Spanish rows, Portuguese and Swedish. Danish, Dutch and others need their own
    // letters and spell them out in their rows.
    const TimeSpanFormat letters{"{0}d", "{0}h", "{0}m", "{0}s"};
    // Used for both the long and the short form, as are the four sets after it, so these languages
    // show the same time span in either style.
    const TimeSpanFormat chineseSimplified{"{0}天", "{0}小时", "{0}分", "{0}秒"};
    // Differs from the simplified set only in the word for hours.
    const TimeSpanFormat chineseTraditional{"{0}天", "{0}小時", "{0}分", "{0}秒"};
    const TimeSpanFormat japanese{"{0}日", "{0}時間", "{0}分", "{0}秒"};
    const TimeSpanFormat korean{"{0}일", "{0}시간", "{0}분", "{0}초"};
    const TimeSpanFormat vietnamese{"{0} ngày", "{0} giờ", "{0} phút", "{0} giây"};

    // The order is visible to callers through Rows, so moving a row changes what they see. Where a
    // pattern looks bare, the month list makes up for it: Italian "{0}{1}{2}" with " marzo " gives
    // "5 marzo 2024", and with the short "-mar-" it gives "5-mar-2024". Trimming those names would
    // run the parts together.
    return {
        {"english", "ENGLISH", "en,*;q=0.5", "en-US", SPACE,
         {"{0} days", "{0} hours", "{0} minutes", "{0} seconds"}, letters,
         "{0} {1}, {2}", "{0}:{1:D2} {2}", false, "am", "pm",
         MonthNames{"January", "February", "March", "April", "May", "June", "July", "August", "September",
                    "October", "November", "December"},
         MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug", "Sep", "Oct", "Nov", "Dec"}},
        {"french", "FRENCH", "fr,en;q=0.7,*;q=0.5", "fr-FR", SPACE,
         {"{0} jours", "{0} heure(s)", "{0} minute(s)", "{0} seconde(s)"}, {"{0} j", "{0} h", "{0} m", "{0} s"},
         "{0} {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                    "octobre", "novembre", "décembre"},
         MonthNames{"jan.", "fév.", "mar.", "avr.", "mai", "juin", "juil.", "août", "sep.", "oct.", "nov.", "déc."}},
        // The pattern has no separators: the names carry them.
        {"italian", "ITALIAN", "it,en;q=0.7,*;q=0.5", "it-IT", SPACE,
         {"{0} giorni", "{0} ore", "{0} minuti", "{0} secondi"}, {"{0}g", "{0}h", "{0}m", "{0}s"},
         "{0}{1}{2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{" gennaio ", " febbraio ", " marzo ", " aprile ", " maggio ", " giugno ", " luglio ",
                    " agosto ", " settembre ", " ottobre ", " novembre ", " dicembre "},
         MonthNames{"-gen-", "-feb-", "-mar-", "-apr-", "-mag-", "-giu-", "-lug-", "-ago-", "-set-", "-ott-",
                    "-nov-", "-dic-"}},
        {"german", "GERMAN", "de,en;q=0.7,*;q=0.5", "de-AT", SPACE,
         {"{0} Tage", "{0} Stunden", "{0} Minuten", "{0} Sekunden"}, {"{0} T", "{0} Std.", "{0} M.", "{0} S."},
         "{0}. {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                    "Oktober", "November", "Dezember"},
         MonthNames{"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."}},
        {"spanish", "SPANISH", "es,en;q=0.7,*;q=0.5", "es-ES", SPACE, spanishWords, letters,
         "{0} {1} {2}", "{0}:{1:D2}", true, NONE, NONE, spanishLong, spanishShort},
        {"spanish_mexican", "SPANISH_MEXICAN", "es-MX,en;q=0.7,*;q=0.5", "es-MX", SPACE, spanishWords, letters,
         "{0} de {1} {2}", "{0}:{1:D2}", true, NONE, NONE, spanishLong, spanishShort},
        {"portuguese", "PORTUGUESE", "pt,en;q=0.7,*;q=0.5", "pt-BR", SPACE,
         {"{0} dias", "{0} horas", "{0} minutos", "{0} segundos"}, letters,
         "{0} de {1} de {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
                    "outubro", "novembro", "dezembro"},
         MonthNames{"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"}},
        // Day-first dates take the genitive month names.
        {"russian", "RUSSIAN", "ru,en;q=0.7,*;q=0.5", "ru-RU", SPACE,
         {"{0} дн.", "{0} ч.", "{0} мин.", "{0} с."}, {"{0} д.", "{0} ч.", "{0} м.", "{0} с."},
         "{0} {1} {2} г.", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября",
                    "октября", "ноября", "декабря"},
         MonthNames{"янв.", "февр.", "мар.", "апр.", "мая", "июн.", "июл.", "авг.", "сент.", "окт.", "нояб.",
                    "дек."}},
        {"chinese_simplified", "CHINESE_SIMPLIFIED", "zh-CN,en;q=0.7,*;q=0.5", "zh", "", chineseSimplified,
         chineseSimplified, "{2}年{1}月{0}日", "{0}:{1:D2}", true, NONE, NONE, std::nullopt, std::nullopt},
        {"chinese_traditional", "CHINESE_TRADITIONAL", "zh-TW,en;q=0.7,*;q=0.5", "zh", "", chineseTraditional,
         chineseTraditional, "{2}年{1}月{0}日", "{2}{0}:{1:D2}", false, "上午", "下午", std::nullopt, std::nullopt},
        {"japanese", "JAPANESE", "ja,en;q=0.7,*;q=0.5", "ja-JP", SPACE, japanese, japanese,
         "{2}年{1}月{0}日", "{0}:{1:D2}", true, NONE, NONE, std::nullopt, std::nullopt},
        {"korean", "KOREAN", "ko,en;q=0.7,*;q=0.5", "ko-KR", SPACE, korean, korean,
         "{2}년 {1}월 {0}일", "{2} {0}:{1:D2}", false, "오전", "오후", std::nullopt, std::nullopt},
        {"danish", "DANISH", "da,en;q=0.7,*;q=0.5", "da-DK", SPACE,
         {"{0} dage", "{0} timer", "{0} minutter", "{0} sekunder"}, {"{0}d", "{0}t", "{0}m", "{0}s"},
         "{0} {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september",
                    "oktober", "november", "december"},
         MonthNames{"jan.", "feb.", "mar.", "apr.", "maj", "jun.", "jul.", "aug.", "sep.", "okt.", "nov.", "dec."}},
        {"dutch", "DUTCH", "nl,en;q=0.7,*;q=0.5", "nl-NL", SPACE,
         {"{0} dagen", "{0} uur", "{0} minuten", "{0} seconden"}, {"{0}d", "{0}u", "{0}m", "{0}s"},
         "{0}. {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september",
                    "oktober", "november", "december"},
         MonthNames{"jan.", "feb.", "mrt.", "apr.", "mei", "jun.", "jul.", "aug.", "sep.", "okt.", "nov.", "dec."}},
        // After a day number Finnish months take the partitive.
        {"finnish", "FINNISH", "fi,en;q=0.7,*;q=0.5", "fi-FI", SPACE,
         {"{0} päivää", "{0} tuntia", "{0} minuuttia", "{0} sekuntia"}, {"{0} pv", "{0} t", "{0} min", "{0} s"},
         "{0}. {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"tammikuuta", "helmikuuta", "maaliskuuta", "huhtikuuta", "toukokuuta", "kesäkuuta",
                    "heinäkuuta", "elokuuta", "syyskuuta", "lokakuuta", "marraskuuta", "joulukuuta"},
         MonthNames{"tammik.", "helmik.", "maalisk.", "huhtik.", "toukok.", "kesäk.", "heinäk.", "elok.",
                    "syysk.", "lokak.", "marrask.", "jouluk."}},
        {"indonesian", "INDONESIAN", "id,en;q=0.7,*;q=0.5", "id-ID", SPACE,
         {"{0} hari", "{0} jam", "{0} menit", "{0} detik"}, {"{0}h", "{0}j", "{0}m", "{0}d"},
         "{0} {1}, {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September",
                    "Oktober", "November", "Desember"},
         MonthNames{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"}},
        {"malay", "MALAY", "ms,en;q=0.7,*;q=0.5", "ms-MY", SPACE,
         {"{0} hari", "{0} jam", "{0} minit", "{0} saat"}, {"{0}h", "{0}j", "{0}m", "{0}s"},
         "{0} {1}, {2}", "{0}:{1:D2} {2}", false, "PG", "PTG",
         MonthNames{"Januari", "Februari", "Mac", "April", "Mei", "Jun", "Julai", "Ogos", "September", "Oktober",
                    "November", "Disember"},
         MonthNames{"Jan", "Feb", "Mac", "Apr", "Mei", "Jun", "Jul", "Ogo", "Sep", "Okt", "Nov", "Dis"}},
        {"norwegian", "NORWEGIAN", "no,en;q=0.7,*;q=0.5", "nb-NO", SPACE,
         {"{0} dager", "{0} timer", "{0} minutter", "{0} sekunder"}, {"{0}d", "{0}t", "{0}m", "{0}s"},
         "{0}. {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"januar", "februar", "mars", "april", "mai", "juni", "juli", "august", "september",
                    "oktober", "november", "desember"},
         MonthNames{"jan.", "feb.", "mar.", "apr.", "mai", "jun.", "jul.", "aug.", "sep.", "okt.", "nov.", "des."}},
        {"turkish", "TURKISH", "tr,en;q=0.7,*;q=0.5", "tr-TR", SPACE,
         {"{0} gün", "{0} saat", "{0} dakika", "{0} saniye"}, {"{0}g", "{0}sa", "{0}dk", "{0}sn"},
         "{0} {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim",
                    "Kasım", "Aralık"},
         MonthNames{"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"}},
        {"vietnamese", "VIETNAMESE", "vi,en;q=0.7,*;q=0.5", "vi-VN", SPACE, vietnamese, vietnamese,
         "{0}/{1}/{2}", "{0}:{1:D2} {2}", false, "SA", "CH", std::nullopt, std::nullopt},
        {"swedish", "SWEDISH", "sv,en;q=0.7,*;q=0.5", "sv-SE", SPACE,
         {"{0} dagar", "{0} timmar", "{0} minuter", "{0} sekunder"}, letters,
         "{0} {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september",
                    "oktober", "november", "december"},
         MonthNames{"jan.", "feb.", "mars", "apr.", "maj", "juni", "juli", "aug.", "sep.", "okt.", "nov.", "dec."}},
        // Arabic has no shortened month names.
        {"arabic", "ARABIC", "ar,en;q=0.7,*;q=0.5", "ar-EG", SPACE,
         {"{0} أيام", "{0} ساعات", "{0} دقائق", "{0} ثوانٍ"}, {"{0} ي", "{0} س", "{0} د", "{0} ث"},
         "{0} {2} {1}", "{0}:{1:D2} {2}", false, "ص", "م",
         MonthNames{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر",
                    "نوفمبر", "ديسمبر"},
         MonthNames{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر",
                    "نوفمبر", "ديسمبر"}},
        {"thai", "THAI", "th,en;q=0.7,*;q=0.5", "th-TH", SPACE,
         {"{0} วัน", "{0} ชั่วโมง", "{0} นาที", "{0} วินาที"}, {"{0} วัน", "{0} ชม.", "{0} นาที", "{0} วิ."},
         "{0} {1} {2}", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน", "กรกฎาคม", "สิงหาคม",
                    "กันยายน", "ตุลาคม", "พฤศจิกายน", "ธันวาคม"},
         MonthNames{"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.", "พ.ย.",
                    "ธ.ค."}},
        {"greek", "GREEK", "el,en;q=0.7,*;q=0.5", "el-GR", SPACE,
         {"{0} ημέρες", "{0} ώρες", "{0} λεπτά", "{0} δευτερόλεπτα"}, {"{0} ημ.", "{0} ώ.", "{0} λ.", "{0} δ."},
         "{0} {1} {2}", "{0}:{1:D2} {2}", false, "πμ", "μμ",
         MonthNames{"Ιανουαρίου", "Φεβρουαρίου", "Μαρτίου", "Απριλίου", "Μαΐου", "Ιουνίου", "Ιουλίου",
                    "Αυγούστου", "Σεπτεμβρίου", "Οκτωβρίου", "Νοεμβρίου", "Δεκεμβρίου"},
         MonthNames{"Ιαν", "Φεβ", "Μαρ", "Απρ", "Μαΐ", "Ιουν", "Ιουλ", "Αυγ", "Σεπ", "Οκτ", "Νοε", "Δεκ"}},
        {"polish", "POLISH", "pl,en;q=0.7,*;q=0.5", "pl-PL", SPACE,
         {"{0} dni", "{0} godzin", "{0} minut", "{0} sekund"}, {"{0} d", "{0} g", "{0} min", "{0} s"},
         "{0} {1} {2} r.", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia", "września",
                    "października", "listopada", "grudnia"},
         MonthNames{"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź", "lis", "gru"}},
        {"ukrainian", "UKRAINIAN", "uk,en;q=0.7,*;q=0.5", "uk-UA", SPACE,
         {"{0} дн.", "{0} год.", "{0} хв.", "{0} с."}, {"{0} д", "{0} г", "{0} хв", "{0} с"},
         "{0} {1} {2} р.", "{0}:{1:D2}", true, NONE, NONE,
         MonthNames{"січня", "лютого", "березня", "квітня", "травня", "червня", "липня", "серпня", "вересня",
                    "жовтня", "листопада", "грудня"},
         MonthNames{"січ.", "лют.", "бер.", "квіт.", "трав.", "черв.", "лип.", "серп.", "вер.", "жовт.", "лист.",
                    "груд."}},
    };
}

}  // namespace

// The only way to reach a table, as the constructor is private. The reference stays valid until
// static objects are destroyed at program exit.
const LanguageTable& LanguageTable::Instance()
{
    // A local static is initialised on the first call, and the language makes other threads wait
    // until that is done, so the rows are built once even if several threads ask together.
    static const LanguageTable s_table;
    return s_table;
}

// Fills the rows in the order of Specs. Duplicate keys are not checked: both rows would be stored,
// and Find would only reach the first.
LanguageTable::LanguageTable()
{
    // The loop keeps the temporary vector alive until it ends, so the reference to each spec holds
    // throughout. The key and the texts are copied before it goes.
    for (const RowSpec& spec : Specs())
        m_rows.emplace_back(spec.m_key, MakeRow(spec));
}

// Compares whole keys with case, so "english" is found while "English" and the title "ENGLISH" are
// not. The result shares ownership of the row, and no details are copied.
std::shared_ptr<const LanguageDetails> LanguageTable::Find(std::string_view key) const
{
    // A scan from the front is enough for a table this small, and it lets the vector keep the
    // insertion order that Rows promises.
    for (const Row& row : m_rows)
        if (row.first == key)
            return row.second;
    // An unknown or empty key ends here. Callers must check for null before they read the details;
    // Contains relies on the same result.
    return nullptr;
}

}  // namespace Tarnby::Localisation
