#pragma once
// What an advert load asks the network for. House adverts need nothing; a
// network client would carry targeting keywords here. Kept so game code
// loads adverts the way it would with a real network.
namespace hl {

struct AdRequest {};

}  // namespace hl
