#pragma once

#include <string>

#include "engine/SystemLanguage.h"

/// The Accept-Language header value for web requests made in a device language.
class SystemLanguageHeaderMappings
{
public:
    /// The language's tag followed by ",en;q=0.7,*;q=0.5" ("en,*;q=0.5" for English); a language
    /// without an entry gets the value of Unknown.
    static std::string GetHeaderStringFromSystemLanguage(engine::SystemLanguage lang);
    /// The header value up to its first comma: the language tag, such as "zh-TW".
    static std::string GetCodeFromSystemLanguage(engine::SystemLanguage lang);
};
