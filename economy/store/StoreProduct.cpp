/*
 * Reads catalogue JSON objects into product records. A field goes through Fill, which looks up the
 * key with ReadKey, converts the value with one of the small readers and stores the result.
 * ReadFrom fills the base record; InternalReadFrom fills the derived record's own fields first and
 * then calls ReadFrom on the same node. Both look up the name before the ids, because the two
 * subscription names decide which id is stored.
 */
#include "economy/store/StoreProduct.h"

#include "store/SaveRecord.h"

namespace {

// The value readers turn every failure into the product's format error, naming the key.
template <class Read>
auto ReadKey(const JsonDictionary& node, std::string_view key, Read read) -> std::optional<decltype(read(std::declval<const JsonValue&>()))>
{
    const JsonValue* value = node.Find(key);
    if (!value)
        return std::nullopt;
    // The catch also takes the StoreProductFormatError that SubscriptionRuleId throws, so a
    // nameless product reports: product key "product_id": a product with an id has no name.
    try {
        return read(*value);
    } catch (const std::exception& error) {
        throw StoreProductFormatError("product key \"" + std::string(key) + "\": " + error.what());
    }
}

template <class T, class Read>
void Fill(const JsonDictionary& node, std::string_view key, T& field, Read read)
{
    // The value is converted before the field is touched, so a failed read leaves this field
    // alone, while fields filled by earlier calls keep their new values.
    if (auto value = ReadKey(node, key, read))
        field = std::move(*value);
}

std::string Text(const JsonValue& value) { return SaveRecord::ValueText(value); }
std::int32_t Integer(const JsonValue& value) { return SaveRecord::ParseInt(value); }
std::int64_t Long(const JsonValue& value) { return SaveRecord::ParseLong(value); }
float Decimal(const JsonValue& value) { return SaveRecord::ParseFloat(value); }
bool Flag(const JsonValue& value) { return SaveRecord::ParseBool(value); }

const JsonDictionary& Object(const JsonValue& node)
{
    if (!node.IsDictionary())
        throw StoreProductFormatError("a product is not a JSON object");
    return node.AsDictionary();
}

}  // namespace

const JsonValue* StoreProduct::NameOf(const JsonValue& node)
{
    // The returned pointer refers into node, so node must outlive it and stay unchanged.
    const JsonValue* name = Object(node).Find("name");
    if (name && name->IsNull())
        throw StoreProductFormatError("product key \"name\" is null");
    return name;
}

std::string StoreProduct::SubscriptionRuleId(const JsonValue* name, const JsonValue& value, std::string_view subscriptionId,
                                             std::string_view resubscribeId)
{
    // The subscription rule reads the name, so an id without one cannot be told apart.
    if (!name)
        throw StoreProductFormatError("a product with an id has no name");
    // For the two subscription names the catalogue's own value is not read: a product named
    // [ID_SUBSCRIPTION] with external id "s" gets SUBSCRIPTION_EXTERNAL_ID. Other names keep the
    // id as written.
    const std::string nameText = Text(*name);
    if (nameText == SUBSCRIPTION_NAME)
        return std::string(subscriptionId);
    if (nameText == RESUBSCRIBE_NAME)
        return std::string(resubscribeId);
    return Text(value);
}

void StoreProduct::ReadFrom(const JsonValue& node)
{
    const JsonDictionary& fields = Object(node);
    const JsonValue* name = NameOf(node);
    const auto ruleId = [name](std::string_view subscriptionId, std::string_view resubscribeId) {
        // The reader copies the name pointer and both views. The views refer to static constants,
        // and the reader is used up inside its Fill call, while node is still alive.
        return [=](const JsonValue& value) { return SubscriptionRuleId(name, value, subscriptionId, resubscribeId); };
    };
    Fill(fields, "product_id", m_productId, ruleId(SUBSCRIPTION_PRODUCT_ID, RESUBSCRIBE_PRODUCT_ID));
    Fill(fields, "category", m_category, Text);
    Fill(fields, "name", m_name, Text);
    Fill(fields, "description", m_description, Text);
    Fill(fields, "external_product_id", m_externalProductId, ruleId(SUBSCRIPTION_EXTERNAL_ID, RESUBSCRIBE_EXTERNAL_ID));
    Fill(fields, "has_payload", m_gamePayload.HasPayload, Flag);
    Fill(fields, "localised_price_string", m_localisedPriceString, Text);
    Fill(fields, "currency_value", m_currencyValue, Decimal);
    Fill(fields, "currency_code", m_currencyCode, Text);
    Fill(fields, "server_payload_timestamp", m_gamePayload.ServerPayloadTimestamp, Long);
    Fill(fields, "payload_timestamp", m_gamePayload.PayloadTimestamp, Long);
    Fill(fields, "payload_destination_path", m_gamePayload.DestinationPath, Text);
    Fill(fields, "has_store_payload", m_storePayload.HasPayload, Flag);
    Fill(fields, "store_payload_server_path", m_storePayload.ServerPath, Text);
    Fill(fields, "is_consumable", m_isConsumable, Flag);
    Fill(fields, "is_download_only", m_isDownloadOnly, Flag);
    Fill(fields, "is_downloaded", m_gamePayload.IsDownloaded, Flag);
    Fill(fields, "is_new", m_isNew, Flag);
    Fill(fields, "is_unlocked", m_isUnlocked, Flag);
    Fill(fields, "payload_server_path", m_gamePayload.ServerPath, Text);
    Fill(fields, "payload_md5", m_gamePayload.Md5, Text);
    Fill(fields, "is_discontinued", m_isDiscontinued, Flag);
    Fill(fields, "iap_points_value", m_iapPointsValue, Integer);
    Fill(fields, "value_premium", m_valuePremium, Integer);
    // Stored last, so a throw above leaves the previous SourceNode in place beside fields that may
    // already be new.
    SourceNode = node;
}

void ZunStoreProduct::InternalReadFrom(const JsonValue& node)
{
    const JsonDictionary& fields = Object(node);
    const JsonValue* name = NameOf(node);
    Fill(fields, "category", category, Text);
    // GetExternalProductID is overridden to return this field instead of m_externalProductId, so
    // the subscription rule has to be applied here as well.
    Fill(fields, "external_product_id", external_product_id, [name](const JsonValue& value) {
        return SubscriptionRuleId(name, value, SUBSCRIPTION_EXTERNAL_ID, RESUBSCRIBE_EXTERNAL_ID);
    });
    Fill(fields, "image_resource_name", image_resource_name, Text);
    Fill(fields, "resourceset_path", resourceset_path, Text);
    Fill(fields, "value_premium", value_premium, Integer);
    Fill(fields, "flash_sale_id", flash_sale_id, Integer);
    Fill(fields, "iap_points_value", iap_points_value, Integer);
    ReadFrom(node);
}
