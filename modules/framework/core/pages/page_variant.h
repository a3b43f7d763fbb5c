// The value table a page set hands to the catalogue entry of one dialog
// (a variant's ranges, a page's control numbers): a pointer that knows the
// type it points to, so that the entry reads it only as that type.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <typeinfo>

namespace fw {

class PageVariant {
 public:
  PageVariant() = default;
  PageVariant(std::nullptr_t) {}  // NOLINT: "no table" reads as null
  template <class Table>
  PageVariant(const Table* table)  // NOLINT: every table pointer is a variant
      : m_table(table), m_type(table ? &typeid(Table) : nullptr) {}

  // The table as Table, or null for none; a table of another type is a
  // page set and catalogue that do not agree, refused loudly.
  template <class Table>
  const Table* As() const {
    if (!m_table) return nullptr;
    if (*m_type != typeid(Table)) throw std::logic_error("page variant of another type");
    return static_cast<const Table*>(m_table);
  }

  explicit operator bool() const { return m_table != nullptr; }
  friend bool operator==(const PageVariant& a, const PageVariant& b) {
    return a.m_table == b.m_table && (!a.m_table || *a.m_type == *b.m_type);
  }

 private:
  const void* m_table = nullptr;
  const std::type_info* m_type = nullptr;
};

}  // namespace fw
