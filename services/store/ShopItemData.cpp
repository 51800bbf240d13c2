/*
 * Turns the detail text a store gives for a product into a price and a currency. Each SetData
 * first copies the configured product, then parses the text without throwing, so a record with
 * unreadable details still carries its ids and a price of 0. Android details bring the price as an
 * integer in micros, whereas iOS details bring display text, which ParsePrice has to interpret.
 */
#include "services/store/ShopItemData.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/util/U.h"

namespace Tarvik {

// Works in three steps: collect digits and separators, decide whether the last separator is a
// decimal point, then convert the plain number. "$1,299.00" is collected as "1,299.00", becomes
// "1299.00" and gives 1299.
std::optional<double> ParsePrice(std::string_view text) {
    // Keep the digits and separators of the first run that holds a digit.
    std::string number;
    bool started = false;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit || (started && (c == '.' || c == ','))) {
            number += c;
            started = started || digit;
        } else if (!started && (c == '.' || c == ',')) {
            // A separator ahead of the first digit is kept, so ".99" reads as 0.99.
            number += c;
        } else if (started && c != ' ' && c != '\'') {
            // Other characters end the number once it has begun, but spaces and apostrophes are
            // passed over as grouping: "1 299,50" is collected as "1299,50".
            break;
        }
    }
    while (!number.empty() && (number.back() == '.' || number.back() == ',')) number.pop_back();
    if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    // With both separators the last one is the decimal point. A lone one is too, unless it
    // repeats or exactly three digits follow it ("1,299"): then it groups thousands.
    const size_t last = number.find_last_of(".,");
    bool decimal = false;
    if (last != std::string::npos) {
        const char kind = number[last];
        const bool bothKinds = number.find(kind == '.' ? ',' : '.') != std::string::npos;
        const bool repeated = number.find(kind) != last;
        // "4,99" has two digits after its lone comma, so it is decimal; "1,299" has three and
        // gives 1299; "1.299.000" repeats its dot and gives 1299000.
        decimal = bothKinds || (!repeated && number.size() - last - 1 != 3);
    }
    std::string plain;
    for (size_t i = 0; i < number.size(); ++i) {
        if (number[i] != '.' && number[i] != ',')
            plain += number[i];
        else if (i == last && decimal)
            plain += '.';
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Accepted only when the whole text was consumed, so a partly read number is not returned.
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// For example, 1299990000 micros split into 1299 units and 990000 micros, giving 1299.99.
float PriceFromMicros(int64_t micros) {
    // Whole units and the rest apart, so no step loses the cents of a large price.
    return static_cast<float>(static_cast<double>(micros / 1000000) + static_cast<double>(micros % 1000000) / 1e6);
}

std::string ShopItemRuntimeData::ToString() const {
    return "[ShopItemCoreRuntimeData] gameItemId: " + m_gameItemId + " | productType: " + engine::EnumName(m_productType) +
           " | pricePoint: " + m_pricePoint;
}

void ShopItemRuntimeDataAndroid::SetData(const ShopItemRuntimeData& base, const std::string& platformData) {
    baseData = base;
    const auto json = nlohmann::json::parse(platformData, nullptr, false);
    // Malformed text parses to a discarded value, which is no object either, so this one test
    // covers both cases.
    if (!json.is_object()) {
        U::LogError("[Purchaser] The product details of " + base.storeItemId() + " cannot be read");
        return;
    }
    if (const auto it = json.find("price_amount_micros"); it != json.end() && it->is_number_integer())
        androidData.price_amount_micros = it->get<int64_t>();
    if (const auto it = json.find("price_currency_code"); it != json.end() && it->is_string())
        androidData.price_currency_code = it->get<std::string>();
    m_price = PriceFromMicros(androidData.price_amount_micros);
}

void ShopItemRuntimeDataIOS::SetData(const ShopItemRuntimeData& base, const std::string& platformData) {
    baseData = base;
    const auto json = nlohmann::json::parse(platformData, nullptr, false);
    if (!json.is_object()) {
        U::LogError("[Purchaser] The product details of " + base.storeItemId() + " cannot be read");
        return;
    }
    // A missing key reads as empty text; for the price that means no number, hence the warning
    // below and a price of 0.
    iosData.localizedPrice = json.value("localizedPrice", "");
    iosData.isoCurrencyCode = json.value("isoCurrencyCode", "");
    const auto price = ParsePrice(iosData.localizedPrice);
    if (!price) U::LogWarning("[Purchaser] The price of " + base.storeItemId() + " is not a number: " + iosData.localizedPrice);
    m_price = static_cast<float>(price.value_or(0));
}

std::string ShopItemRuntimeDataNotSupported::ToString() const {
    return "[ShopitemCoreRuntimeDataNotSupported] :: id:" + baseData.gameItemId() + " | productType:" +
           engine::EnumName(baseData.productType()) + " | price:99.99 | priceCurrencyCode:$$ | pricePoint:" +
           baseData.pricePoint();
}

} // namespace Tarvik
