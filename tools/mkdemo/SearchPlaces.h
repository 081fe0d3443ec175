#pragma once
// The search data of Korea.gpi and Korea.gkw beyond the city's own places (SearchPlaces.cpp).

#include <vector>

#include "City.h"
#include "DemoSearchRecords.h"

// Appends the places the search screens look for to the city's places, keywords and categories
// (after the city's own, whose indexes stay as they are).
void AddSearchPlaces(City& c);
// "PDET": the details of every place, in the order of the places.
std::vector<DemoPlaceDetail> PlaceDetails(const City& c);
// "TAGS" of Korea.gkw: keyword tags of the places by category.
std::vector<DemoKeyword> KeywordTags(const City& c);

struct CategoryTree {
    std::vector<DemoCategoryNode> nodes;        // "CTRE"
    std::vector<DemoCategoryInitial> initials;  // "CINI"
};
CategoryTree MakeCategoryTree(const City& c);
