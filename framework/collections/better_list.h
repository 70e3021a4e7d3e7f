#pragma once
// A growable array whose storage is public: the elements are buffer[0] to buffer[size - 1].
// Clear keeps the buffer, so a list refilled every call (a table reader's cells of one line)
// allocates only while it grows.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vorn {

template <class T>
class BetterList {
public:
    // Null until the first Add.
    std::unique_ptr<T[]> buffer;
    int size = 0;

    // Appends, growing the buffer to max(32, twice its length) when it is null or full.
    void Add(T item) {
        if (!buffer || size == _length) Grow();
        buffer[size] = std::move(item);
        ++size;
    }

    // Empties the list; the buffer keeps its length and contents.
    void Clear() { size = 0; }

    // Checked against the buffer's length only, as the storage is public.
    const T& operator[](int i) const {
        if (!buffer || i < 0 || i >= _length)
            throw std::out_of_range("BetterList index " + std::to_string(i) + " outside buffer of length " +
                                    std::to_string(_length));
        return buffer[i];
    }

    // The buffer's length: 0 while it is null.
    int Capacity() const { return buffer ? _length : 0; }

private:
    void Grow() {
        const int oldLength = buffer ? _length : 0;
        const int newLength = std::max(32, 2 * oldLength);
        auto grown = std::make_unique<T[]>(newLength);
        std::move(buffer.get(), buffer.get() + oldLength, grown.get());
        buffer = std::move(grown);
        _length = newLength;
    }

    int _length = 0;
};

}  // namespace Vorn
