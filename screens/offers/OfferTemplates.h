#pragma once
// The offer popup ("Popups/OfferPopup") and the offer card ("Shop/OfferItem") templates, and
// the shop's offers block.
namespace Tarvik::OfferTemplates {

// Safe to call again.
void RegisterTemplates();

} // namespace Tarvik::OfferTemplates
