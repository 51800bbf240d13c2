#pragma once
// The products the shop sells, as configured (game item id, type, nominal price) and as the
// store verified them (with its price and currency).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/StoreClient.h"

namespace Tarvik {

using engine::ProductType;

// A price written as a decimal number ("0.99", "$1,299.00", "4,99 €"): read without the
// locale and without throwing; none when the text holds no number.
std::optional<double> ParsePrice(std::string_view text);
// Micros to units, exact for any 64-bit amount a store gives.
float PriceFromMicros(int64_t micros);

class ShopItemRuntimeData {
public:
    ShopItemRuntimeData() = default;
    ShopItemRuntimeData(std::string gameItemId, std::string storeItemId, ProductType productType, std::string pricePoint)
        : m_gameItemId(std::move(gameItemId)), m_storeItemId(std::move(storeItemId)), m_productType(productType),
          m_pricePoint(std::move(pricePoint)) {}

    const std::string& gameItemId() const { return m_gameItemId; }
    const std::string& storeItemId() const { return m_storeItemId; }
    ProductType productType() const { return m_productType; }
    const std::string& pricePoint() const { return m_pricePoint; }
    std::string ToString() const;

private:
    std::string m_gameItemId;
    std::string m_storeItemId;
    ProductType m_productType = ProductType::Consumable;
    std::string m_pricePoint;
};

class IShopItemData {
public:
    virtual ~IShopItemData() = default;
    virtual const std::string& gameItemId() const = 0;
    virtual const std::string& storeItemId() const = 0;
    virtual ProductType productType() const = 0;
    virtual float price() const = 0;
    virtual std::string priceCurrencyCode() const = 0;
    virtual const std::string& pricePoint() const = 0;
    virtual void SetData(const ShopItemRuntimeData& baseData, const std::string& platformData) = 0;
    virtual std::string ToString() const { return baseData.ToString(); }

protected:
    ShopItemRuntimeData baseData; // NOLINT(readability-identifier-naming): the name the records share
};

// NOLINTBEGIN(readability-identifier-naming): fields named as the stores' JSON spells them
struct AndroidDataFormat {
    // 64-bit: the store's micros of a price above 2,147 units do not fit 32 bits.
    int64_t price_amount_micros = 0;
    std::string price_currency_code;
};

struct IOSDataFormat {
    std::string localizedPrice;
    std::string isoCurrencyCode;
};
// NOLINTEND(readability-identifier-naming)

// Shared accessors of the verified kinds.
class ShopItemDataBase : public IShopItemData {
public:
    const std::string& gameItemId() const override { return baseData.gameItemId(); }
    const std::string& storeItemId() const override { return baseData.storeItemId(); }
    ProductType productType() const override { return baseData.productType(); }
    const std::string& pricePoint() const override { return baseData.pricePoint(); }
};

class ShopItemRuntimeDataAndroid : public ShopItemDataBase {
public:
    float price() const override { return m_price; }
    std::string priceCurrencyCode() const override { return androidData.price_currency_code; }
    // Unreadable details leave the price 0 (logged).
    void SetData(const ShopItemRuntimeData& base, const std::string& platformData) override;

    AndroidDataFormat androidData;

private:
    float m_price = 0;
};

class ShopItemRuntimeDataIOS : public ShopItemDataBase {
public:
    float price() const override { return m_price; }
    std::string priceCurrencyCode() const override { return iosData.isoCurrencyCode; }
    void SetData(const ShopItemRuntimeData& base, const std::string& platformData) override;

    IOSDataFormat iosData;

private:
    float m_price = 0;
};

// Where no store runs (the editors): every configured product, at a made-up price.
class ShopItemRuntimeDataNotSupported : public ShopItemDataBase {
public:
    float price() const override { return 99.99f; }
    std::string priceCurrencyCode() const override { return "$$"; }
    void SetData(const ShopItemRuntimeData& base, const std::string& /*platformData*/) override { baseData = base; }
    std::string ToString() const override;
};

} // namespace Tarvik
