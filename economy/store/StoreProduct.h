#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"

/// A catalogue product object that cannot be read.
class StoreProductFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Downloadable content that belongs to a product. Nothing downloads it; the catalogue only fills it.
class StoreProductPayload
{
public:
    bool HasDownloadablePayload() const { return HasPayload; }
    bool IsPayloadDownloadedAndValid() const { return HasPayload && IsDownloaded; }
    bool IsThereANewerPayload() const { return HasPayload && ServerPayloadTimestamp > PayloadTimestamp; }
    const std::string& GetServerPath() const { return ServerPath; }
    const std::string& GetDestinationPath() const { return DestinationPath; }
    const std::string& GetMD5Sum() const { return Md5; }

    std::string ServerPath;
    std::string DestinationPath;
    std::string Md5;
    std::int64_t ServerPayloadTimestamp = 0;
    std::int64_t PayloadTimestamp = 0;
    bool HasPayload = false;
    bool IsDownloaded = false;
};

/// One product of the store catalogue as read from its catalogue object.
class StoreProduct
{
public:
    static constexpr std::string_view SUBSCRIPTION_NAME = "[ID_SUBSCRIPTION]";
    static constexpr std::string_view RESUBSCRIBE_NAME = "[ID_RESUBSCRIBE]";
    static constexpr std::string_view SUBSCRIPTION_EXTERNAL_ID = "com.tarnby.dwk.play.subscription";
    static constexpr std::string_view RESUBSCRIBE_EXTERNAL_ID = "com.tarnby.dwk.play.subscription_renewal";
    static constexpr std::string_view SUBSCRIPTION_PRODUCT_ID = "subscription";
    static constexpr std::string_view RESUBSCRIBE_PRODUCT_ID = "subscription_renewal";

    virtual ~StoreProduct() = default;

    /// Fills the record from one catalogue object and keeps the object as SourceNode. A missing
    /// key leaves its field as it was. Throws StoreProductFormatError for an object that is no
    /// object, a product or external id without a name, a null value or a number that does not read.
    void ReadFrom(const JsonValue& node);

    const std::string& GetProductId() const { return m_productId; }
    const std::string& GetLocalisedPriceString() const { return m_localisedPriceString; }
    float GetCurrencyValue() const { return m_currencyValue; }
    const std::string& GetCurrencyCode() const { return m_currencyCode; }
    int GetValuePremium() const { return m_valuePremium; }
    int GetIAPPointsValue() const { return m_iapPointsValue; }
    bool IsNew() const { return m_isNew; }
    void SetIsNew(bool isNew) { m_isNew = isNew; }
    bool IsUnlocked() const { return m_isUnlocked; }
    float GetDownloadProgress() const { return m_downloadProgress; }
    bool IsConsumable() const { return m_isConsumable; }
    bool IsDownloadOnly() const { return m_isDownloadOnly; }
    bool IsDiscontinued() const { return m_isDiscontinued; }
    const std::string& GetCategory() const { return m_category; }
    virtual const std::string& GetExternalProductID() const { return m_externalProductId; }

    std::string m_name;
    std::string m_description;
    std::string m_category;
    std::string m_externalProductId;
    std::string m_productId;
    std::string m_localisedPriceString;
    float m_currencyValue = 0.0f;
    std::string m_currencyCode;
    bool m_isUnlocked = false;
    bool m_isNew = false;
    bool m_isDiscontinued = false;
    bool m_isInBundle = false;
    bool m_isDownloadOnly = false;
    bool m_isConsumable = false;
    int m_iapPointsValue = 0;
    int m_valuePremium = 0;
    float m_downloadProgress = 0.0f;
    bool m_isPriceUpdated = false;
    StoreProductPayload m_gamePayload;
    StoreProductPayload m_storePayload;
    JsonValue SourceNode;

protected:
    /// The text of "name"; throws when it is null. None when absent.
    static const JsonValue* NameOf(const JsonValue& node);
    /// The id of a key under the subscription rule: the subscription's id for its two names.
    static std::string SubscriptionRuleId(const JsonValue* name, const JsonValue& value, std::string_view subscriptionId,
                                          std::string_view resubscribeId);
};

/// The catalogue record the game keeps.
class ZunStoreProduct : public StoreProduct
{
public:
    const std::string& GetExternalProductID() const override { return external_product_id; }
    /// The store's own fields, then the base record's (ReadFrom); throws as ReadFrom does.
    virtual void InternalReadFrom(const JsonValue& node);

    const std::string& GetTitle() const { return title; }
    const std::string& GetDescription() const { return description; }
    const std::string& GetImageName() const { return image_resource_name; }
    const std::string& GetImagePath() const { return image_path; }
    const std::string& GetCategory() const { return category; }
    const std::string& GetResourceSetName() const { return resourceset_name; }
    const std::string& GetResourceSetPath() const { return resourceset_path; }
    int GetValuePremium() const { return value_premium; }
    int GetFlashSaleId() const { return flash_sale_id; }
    int GetIAPPointsValue() const { return iap_points_value; }

    std::string category;
    std::string title;
    std::string description;
    std::string image_resource_name;
    std::string image_path;
    std::string resourceset_name;
    std::string resourceset_path;
    std::string external_product_id;
    int value_premium = 0;
    int flash_sale_id = -1;
    int iap_points_value = 0;
};
