#pragma once
// XML read back as a stream of events, for the program's own small
// documents beside the reports (the histories): the parser hands each
// start tag with its attributes, each end tag and each text over as it
// meets them, and builds no tree, so that a document of any size costs the
// memory of what its reader keeps. The reading takes nothing from outside
// the bytes it is fed: no network, no entity but XML's own (whose
// references come resolved in the values), and a document type ends it
// before anything could be declared or loaded.

#include <cstddef>
#include <string_view>

namespace quallo {

// The attributes of a start tag, valid during the call that hands them over.
class XmlAttributes {
 public:
  XmlAttributes(int count, const unsigned char* const* at) : count_(count), at_(at) {}
  // The value of `name`, false when the tag has no such attribute.
  bool get(std::string_view name, std::string_view& value) const;

 private:
  int count_;
  const unsigned char* const* at_;  // the parser's: five pointers each
};

// What a reader does with the events.
class XmlEventHandler {
 public:
  virtual ~XmlEventHandler() = default;
  virtual void startElement(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual void endElement() = 0;
  // Character data between the tags, in pieces; `cdata` for a CDATA section.
  virtual void text(std::string_view characters, bool cdata) = 0;
};

// Reads a document fed piece by piece, which lets a file of any size through
// no limit of the parser's own for one piece, and values of any length.
class XmlEventReader {
 public:
  explicit XmlEventReader(XmlEventHandler& handler);
  ~XmlEventReader();
  XmlEventReader(const XmlEventReader&) = delete;
  XmlEventReader& operator=(const XmlEventReader&) = delete;

  // Hands the next piece over; false once the reading is decided (a
  // document type met, or the bytes no well-formed XML from some point
  // on), so that nothing more needs to be read.
  bool feed(std::string_view piece);
  // Ends the document: what was fed is all there is.
  void finish();

  bool sawBytes() const { return sawBytes_; }
  bool sawDocumentType() const { return sawDocumentType_; }
  // Well formed so far, or, after finish(), as a whole.
  bool wellFormed() const;

  static constexpr std::size_t kPiece = std::size_t{1} << 16;

 private:
  struct Callbacks;  // the parser's, which hand each event on to the handler
  bool over() const;

  XmlEventHandler& handler_;
  void* parser_ = nullptr;
  bool sawBytes_ = false;
  bool sawDocumentType_ = false;
  bool finished_ = false;
};

}  // namespace quallo
