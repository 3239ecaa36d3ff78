#pragma once

// An XML document of elements with text, parsed and written for the settings files.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/rtl/Exception.h"

// An element of a settings document: its name, its attributes, its own text and its child elements in
// document order. Only an element without children has its text written; adding a child drops the text.
// Comments and processing instructions are not kept.
// A child is found by name in constant time, however many siblings it has; freeing an element frees the
// elements below it without recursion, however deep the tree.
struct TXmlElement {
  explicit TXmlElement(const QString& AName) : Name(AName) {}
  ~TXmlElement();
  TXmlElement(const TXmlElement&) = delete;
  TXmlElement& operator=(const TXmlElement&) = delete;

  // The first child with that name; nullptr when there is none.
  TXmlElement* Child(const QString& AName) const;
  // Appends a child after the existing ones.
  TXmlElement& AddChild(const QString& AName);
  // Removes the first child with that name and everything below it, if there is one.
  void RemoveChild(const QString& AName);
  // Gives the child, one of this element's, another name; it keeps its place and what it holds.
  void RenameChild(TXmlElement& AChild, const QString& ANewName);

  // The attribute's value; empty when the element has no such attribute.
  QString Attribute(const QString& AName) const;
  void SetAttribute(const QString& AName, const QString& AValue);

  QString Name;
  QString Text;
  // Name and value of each attribute, in document order.
  std::vector<std::pair<QString, QString>> Attributes;
  std::vector<std::unique_ptr<TXmlElement>> Children;

 private:
  void Indexar() const;

  // Up to so many children are looked through one by one, without an index.
  static constexpr size_t HijosSinIndice = 8;
  // The first child of each name, for an element of more children; built on the first lookup and after a
  // rename.
  mutable QHash<QString, TXmlElement*> FPorNombre;
  mutable bool FIndiceVigente = true;
};

// The longest element name that the parser reads back, and the deepest nesting of elements that a
// document may have; a document nested deeper is damaged.
constexpr qsizetype MaxXmlNameLength = 4096;
constexpr int MaxXmlDepth = 1000;

// A document that cannot be read.
class EXmlError : public Exception {
 public:
  using Exception::Exception;
};

// Reads a document into ARoot, which must be empty; ARoot takes the document element's name. Raises
// EXmlError "Invalid Document" when something other than white space comes before the first "<", when
// the elements nest deeper than MaxXmlDepth or when the document declares a document type (whose entities
// could make a small file expand without bound; settings files never have one), and EXmlError with the
// parser's message when the document is not well formed (an entity that is not declared among them); the
// elements read before the fault stay in ARoot. A document of white space alone, or empty, is no error:
// the result is then false and ARoot stays as it is. A document that declares no encoding other than UTF-8
// but holds bytes that are not UTF-8 (an edit in an 8-bit code page) is read with each such byte taken as
// its ISO-8859-1 character; AExacto, when given, then becomes false.
bool ParseXml(const QByteArray& AData, TXmlElement& ARoot, bool* AExacto = nullptr);

// The document in UTF-8 with its declaration, indented by two blanks. Characters that XML cannot hold
// (control characters other than tab, line feed and carriage return, unpaired surrogates) are left out of
// texts and attribute values.
QByteArray SerializeXml(const TXmlElement& ARoot);
