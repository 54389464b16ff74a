#pragma once
// readstruct's XML road and the message both roads share.
#include <memory>
#include <string>

#include "../fs_message.hpp"

namespace zelv::fs {

// Removes white space directly before and after every tag.
void xml_strip_tag_whitespace(std::string& text);

std::shared_ptr<za_obj> xml_to_struct(const std::string& text, const std::string& file, const std::string& node_name,
                                      bool attributes, const std::string& suffix);

// Whether libxml2 reads bytes as a document, with the given parser options.
bool xml_parses_as_document(const std::string& bytes, int options);

std::string node_not_found(const std::string& file, const std::string& node_name);

}  // namespace zelv::fs
