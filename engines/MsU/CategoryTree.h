#pragma once
// Which places a category code takes, by the category tree of Korea.gpi ("CTRE"): a node takes
// its own places and those of every node under it, so a group's "전체" row and the business-category
// filter's group or top take their categories. A code the tree does not hold (the around search's
// own codes) goes by its digits: a multiple of 10000 takes its ten thousand, of 100 its hundred.

#include <cstdint>
#include <unordered_map>

#include "DemoFile.h"
#include "DemoSearchRecords.h"
#include "DemoTables.h"

class CategoryTree {
public:
    explicit CategoryTree(const DemoFile* file)
    {
        if (file)
            for (const DemoCategoryNode& n : DemoTable<DemoCategoryNode>(*file, "CTRE"))
                m_parent.emplace(n.code, n.parent);
    }
    bool Takes(std::uint32_t code, std::uint32_t category) const
    {
        if (code == category)
            return true;
        if (code == 0)
            return false;
        const auto up = m_parent.find(category);
        if (m_parent.count(code) && up != m_parent.end()) {
            // Up from the place's category; the depth bound ends a loop a damaged file may hold.
            std::uint32_t at = up->second;
            for (std::size_t depth = 0; at != 0 && depth < m_parent.size(); ++depth) {
                if (at == code)
                    return true;
                const auto next = m_parent.find(at);
                if (next == m_parent.end())
                    break;
                at = next->second;
            }
            return false;
        }
        constexpr std::uint32_t kTop = 10000, kGroup = 100;
        if (code % kTop == 0)
            return category / kTop == code / kTop;
        if (code % kGroup == 0)
            return category / kGroup == code / kGroup;
        return false;
    }
    // The codes of the tree's nodes a code takes besides itself (their places' index runs).
    template <typename F> void ForEachUnder(std::uint32_t code, F&& f) const
    {
        for (const auto& [node, parent] : m_parent)
            if (node != code && Takes(code, node))
                f(node);
    }

private:
    std::unordered_map<std::uint32_t, std::uint32_t> m_parent;
};
