/*
 * Reads a stored float by property name, or returns the fallback.
 */
#include "host/material.h"

namespace host {

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = m_floats.find(property);
  return it == m_floats.end() ? fallback : it->second;
}

}  // namespace host
