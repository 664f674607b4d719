/*
 * Drives libxml2's push parser over a document fed in pieces and turns its SAX2 callbacks into
 * calls on the reader's handler. The constructor wires the callbacks and passes the reader itself
 * as their context, so events reach the handler from inside feed() or finish(). A document type or
 * an error in the XML ends the reading, and feed() then returns false. Only after finish() does
 * wellFormed() speak for the whole document.
 */
#include "report/xml_reader.h"

#include <libxml/parser.h>

#include <algorithm>
#include <new>

namespace quallo {

namespace {

xmlParserCtxt* parserOf(void* parser) { return static_cast<xmlParserCtxt*>(parser); }

// libxml2 gives a length and no terminating NUL, so the view must be bounded by it.
std::string_view textOf(const xmlChar* text, int length) {
  return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

void ignoreMessage(void*, const char*, ...) {}

}  // namespace

struct XmlEventReader::Callbacks {
  static XmlEventReader& readerOf(void* context) { return *static_cast<XmlEventReader*>(context); }

  static void startElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                           const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    // The name is the local one: a namespace prefix is dropped, so "a:b" arrives as "b".
    readerOf(context).handler_.startElement(reinterpret_cast<const char*>(name),
                                            XmlAttributes(attributeCount, attributes));
  }
  static void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    readerOf(context).handler_.endElement();
  }
  static void characters(void* context, const xmlChar* text, int length) {
    readerOf(context).handler_.text(textOf(text, length), false);
  }
  static void cdata(void* context, const xmlChar* text, int length) {
    readerOf(context).handler_.text(textOf(text, length), true);
  }
  // A document type has no place in the program's documents: the parse
  // stops before it could declare or load anything.
  static void documentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    XmlEventReader& reader = readerOf(context);
    // The flag keeps the reason for the stop, which over() tests beside well-formedness.
    reader.sawDocumentType_ = true;
    xmlStopParser(parserOf(reader.parser_));
  }
};

bool XmlAttributes::get(std::string_view name, std::string_view& value) const {
  for (int i = 0; i < count_; ++i) {
    // Five pointers per attribute: local name, prefix, namespace URI, value start and value end.
    // The value has no terminator, so its length is the distance between the last two, 2 for "12".
    const unsigned char* const* attribute = at_ + 5 * i;
    if (name == reinterpret_cast<const char*>(attribute[0])) {
      value = std::string_view(reinterpret_cast<const char*>(attribute[3]),
                               static_cast<std::size_t>(attribute[4] - attribute[3]));
      return true;
    }
  }
  return false;
}

XmlEventReader::XmlEventReader(XmlEventHandler& handler) : handler_(handler) {
  xmlSAXHandler sax{};
  // Without this mark libxml2 would ignore the namespace-aware element callbacks set below.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = Callbacks::startElement;
  sax.endElementNs = Callbacks::endElement;
  sax.characters = Callbacks::characters;
  // Whitespace libxml2 deems ignorable reaches the handler as ordinary text.
  sax.ignorableWhitespace = Callbacks::characters;
  sax.cdataBlock = Callbacks::cdata;
  sax.internalSubset = Callbacks::documentType;
  sax.externalSubset = Callbacks::documentType;
  sax.warning = ignoreMessage;
  sax.error = ignoreMessage;
  sax.fatalError = ignoreMessage;
  // libxml2 copies the handler table, so the local one may go out of scope.
  xmlParserCtxt* parser = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
  if (parser == nullptr) throw std::bad_alloc();
  parser_ = parser;
  // No network, and no entity but XML's own, whose references the parser
  // resolves in the values it hands over ("&amp;" as "&"). Values may be
  // long: a message is kept whole, whatever its length.
  xmlCtxtUseOptions(parser, XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR |
                                XML_PARSE_NOWARNING | XML_PARSE_HUGE);
}

XmlEventReader::~XmlEventReader() { xmlFreeParserCtxt(parserOf(parser_)); }

bool XmlEventReader::over() const { return sawDocumentType_ || !wellFormed(); }

bool XmlEventReader::wellFormed() const { return parserOf(parser_)->wellFormed != 0; }

bool XmlEventReader::feed(std::string_view piece) {
  sawBytes_ = sawBytes_ || !piece.empty();
  while (!piece.empty()) {
    // A piece of 150000 bytes goes in as 65536, 65536 and 18928, which also keeps the size within
    // an int.
    const std::size_t size = std::min(piece.size(), kPiece);
    xmlParseChunk(parserOf(parser_), piece.data(), static_cast<int>(size), 0);
    piece.remove_prefix(size);
    if (over()) return false;
  }
  return true;
}

void XmlEventReader::finish() {
  if (finished_) return;
  finished_ = true;
  // The terminating call exposes a truncated document: "<a>" alone counts as well formed until
  // then.
  if (!over()) xmlParseChunk(parserOf(parser_), nullptr, 0, 1);
}

}  // namespace quallo
