/*
 * Builds the list of note numbers that says which pasted note comes at which position. Three of
 * the sort kinds start from the ascending list and keep or rearrange it, while the descending kind
 * fills its own. A list counts from position 1 and is closed by a 0, which is the stop mark for
 * the loops that walk it.
 */
#include "arrange/Sorting.h"

#include <utility>
#include <vector>

namespace zelpa::arrange {
namespace {

// The position moves on only for a pasted note, so the list has no gaps: pasted notes 2 and 5 give
// 0, 2, 5, 0.
SortOrder ascending(const NoteRows& rows) {
    SortOrder order{};
    std::size_t next = 1;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (rows[static_cast<std::size_t>(n)].NotePasted == 1) {
            order[next++] = static_cast<std::int16_t>(n);
        }
    }
    return order;
}

std::int32_t colourOf(const NoteRows& rows, std::int16_t note) {
    return rows[static_cast<std::size_t>(note)].NoteColor;
}

// The exchange pass over the whole list for every position: ascending by colour, with
// notes of one colour in the order this pass leaves them.
void byColour(SortOrder& order, const NoteRows& rows) {
    for (std::size_t i = 1; order[i] != 0; ++i) {
        for (std::size_t j = 1; order[j] != 0; ++j) {
            // Colours 3, 1, 2 stay as they are in the first round, become 1, 3, 2 in the second
            // and 1, 2, 3 in the third. Equal colours can change places: notes 1, 2, 3 with
            // colours 1, 1, 2 end as 2, 1, 3.
            if (colourOf(rows, order[i]) < colourOf(rows, order[j])) std::swap(order[i], order[j]);
        }
    }
}

}  // namespace

int orderLength(const SortOrder& order) {
    int length = 0;
    // The size test comes first, so a list without a closing 0 is not read past its end.
    while (static_cast<std::size_t>(length + 1) < order.size() &&
           order[static_cast<std::size_t>(length + 1)] != 0) {
        ++length;
    }
    return length;
}

Sorted sortOrder(int kind, const NoteRows& rows, std::string_view keyword,
                 const std::function<std::string(int note)>& text) {
    Sorted result;
    switch (kind) {
        case Ascending:
            result.order = ascending(rows);
            break;
        case Descending: {
            std::size_t next = 1;
            for (int n = kLastNote; n >= kFirstNote; --n) {
                if (rows[static_cast<std::size_t>(n)].NotePasted == 1) {
                    result.order[next++] = static_cast<std::int16_t>(n);
                }
            }
            break;
        }
        case ByColour:
            result.order = ascending(rows);
            byColour(result.order, rows);
            break;
        case KeywordFirst: {
            result.order = ascending(rows);
            if (keyword.empty()) {
                result.showAscending = true;
                break;
            }
            std::vector<std::int16_t> holding, others;
            for (std::size_t i = 1; result.order[i] != 0; ++i) {
                // The view below points into this string, so it must live until the search is
                // done. Without a text function each note counts as empty.
                const std::string t = text ? text(result.order[i]) : std::string();
                const std::string_view head = std::string_view(t).substr(0, kKeywordWindow);
                (head.find(keyword) != std::string_view::npos ? holding : others)
                    .push_back(result.order[i]);
            }
            if (holding.empty()) {
                result.showAscending = true;
                break;
            }
            std::size_t next = 1;
            // The two lists together hold each entry once, so writing them back leaves the closing
            // 0 in place.
            for (const auto* list : {&holding, &others}) {
                for (std::int16_t n : *list) result.order[next++] = n;
            }
            break;
        }
        default:
            break;
    }
    return result;
}

}  // namespace zelpa::arrange
