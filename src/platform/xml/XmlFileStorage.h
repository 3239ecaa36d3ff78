#pragma once

// Keys and values of a settings tree kept in an XML file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/xml/XmlDocument.h"

// The element form of a key or value name, as the suite's programs write it: every blank and every
// character other than "-", ".", ":", the digits, the ASCII letters and "_" made "_", one for one. Three
// departures keep the name one that the XML parser reads back and that a key listed with its underscores
// turned into blanks, then trimmed, can be opened by: the name is taken without leading and trailing blanks
// ("_" for a name of blanks), a "_" goes in front when it would start with "-", "." or a digit, and a colon
// stays only as the one colon between two names (as in "a:b"); any other colon is made "_".
QString XmlElementName(const QString& AName);

// The name of a key's element as the suite's programs list it: every "_" as a blank, without leading and
// trailing blanks. An element written by an earlier version of this program holds codes "_xHHHH_" (the
// character's UTF-16 code in four upper-case hexadecimal digits) for the characters that an element name
// cannot hold and for "_" itself; each such code is read as its character.
QString XmlDecodeKeyName(const QString& AElementName);

// Settings kept in an XML file. Paths are names separated by "\" from the document element down; every
// name is looked up in its element form, so a name comes back from the file in that form. Values are the
// text of elements without children: integers in decimal, booleans "1" and "0". Nothing reaches the disk
// until Flush.
//
// Every load and flush holds a lock shared by all processes of the machine, named after the full file
// name and kept beside the file, so that no process reads the file half written. A process that may not
// write the folder cannot take the lock; it reads without it, which is safe because the file is only ever
// replaced whole.
//
// A file that did not load whole (damaged, with bytes that are not UTF-8, or anything but a regular file in
// its place: a FIFO, a link that leads nowhere) is never written over without keeping it first: the first
// flush, or the repair, leaves it beside the file as "<file>.danado" (".danado.1" and so on when that name
// is taken). A folder in the file's place is never replaced. A file the storage replaces keeps its owner, group
// and mode (as far as this process may give them); one it makes is readable and writable by its owner alone,
// unless what was in its place allowed more.
//
// A change that fails (Update) leaves the file as it was and the document discarded: no later flush writes
// it.
class TXmlFileStorage {
 public:
  explicit TXmlFileStorage(const QString& ARootNodeName);
  virtual ~TXmlFileStorage() = default;
  TXmlFileStorage(const TXmlFileStorage&) = delete;
  TXmlFileStorage& operator=(const TXmlFileStorage&) = delete;

  const QString& FileName() const { return FFileName; }
  // A different name loads that file (Reload); the same name again does nothing.
  void SetFileName(const QString& AValue);
  // A read-only storage ignores every write, delete and flush.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }

  // What the file's place held at the last load.
  enum class TFileState { Missing, NotRegular, Empty, Document };

  // Replaces the document with the file's, holding the lock. A missing file, or anything but a regular file,
  // gives an empty document. Raises EFileError when the lock cannot be taken, and whatever LoadFile raises.
  void Reload();
  // Writes the document to the file, holding the lock: the document goes to the file name + ".tmp" (made
  // anew, never through a link, as every file the storage writes; a folder it makes is never writable by
  // everyone), which, once written, flushed to disk and closed (ReplaceFile), takes the file's place while
  // the old file stays reachable as the swap copy (extension "~" + the old one, ".~xml"); the history copy
  // ".~001~" moves to ".~002~" and a new ".~001~" is written; the swap copy goes. While what is replaced did
  // not load whole the history copies stay as they are, so that the newest good copy is never rotated away.
  // Skipped when the storage or the file is read-only (a file without any write permission, the counterpart
  // of the read-only attribute), when the document was discarded, and while an Update's change runs. Any
  // failure is silent and, when the new content could not be written in full, leaves the file as it was.
  void Flush();
  // Applies a change to the file as it is now, under one hold of the lock: reloads the file (repairing it as
  // a load does), runs AChange on the document and writes it as Flush does, so that what other processes
  // saved meanwhile is kept. Raises EFileError with the reason when the file cannot be read or the new
  // content does not reach it; a read-only storage or file is such a case. Whatever it raises, AChange's
  // included, leaves the file and its history copies as they were and discards the document.
  void Update(const std::function<void()>& AChange);

  bool PathExists(const QString& APath) const;
  QString ReadString(const QString& APath, const QString& ADefault) const;
  // Writes create the missing elements of the path. A name longer than MaxXmlNameLength in its element form,
  // or a path deeper than MaxXmlDepth, could not be read back: the write raises EXmlError and changes
  // nothing.
  void WriteString(const QString& APath, const QString& AValue);
  // Raises EConvertError when the stored text is not an integer.
  int ReadInteger(const QString& APath, int ADefault) const;
  void WriteInteger(const QString& APath, int AValue);
  // Raises EConvertError when the stored text is neither "1" nor "0".
  bool ReadBoolean(const QString& APath, bool ADefault) const;
  void WriteBoolean(const QString& APath, bool AValue);
  // Removes the element and everything below it; a missing path is no error.
  void DeletePath(const QString& APath);
  // The attribute of the element at the path; empty when there is no such element or attribute.
  QString ReadAttribute(const QString& APath, const QString& AName) const;
  // Sets the attribute of the element at the path, creating the missing elements as a write does.
  void WriteAttribute(const QString& APath, const QString& AName, const QString& AValue);
  // Gives the element at the path the element form of ANewName; it keeps its place and everything below it.
  // A missing path is no error.
  void RenamePath(const QString& APath, const QString& ANewName);
  // Element names of the children that have children of their own, and of those that have none.
  QStringList FolderNames(const QString& APath) const;
  QStringList ValueNames(const QString& APath) const;

  // History copy ANumber (1 the newest): the file name with the extension ".~001~", ".~002~".
  QString HistoryFileName(int ANumber) const;
  // The lock file of a settings file, in the file's folder.
  static QString LockFileName(const QString& AFileName);

 protected:
  // Parses the file into a new document. Anything but a regular file in its place is not read (a FIFO is
  // never waited for) and gives an empty document, as a missing file does; FileState tells which. Raises
  // EFileError when the file cannot be read and EXmlError when it is damaged (see ParseXml); the document
  // then holds what was read before the fault.
  virtual void LoadFile();
  TFileState FileState() const { return FEstado; }
  // Replaces the file's content at once (never half written), keeping first what is in its place when it
  // did not load whole; returns the name it was kept under, empty when nothing was kept. Raises EFileError
  // with the reason when the file is read-only, a folder, or cannot be written.
  QString ReplaceFile(const QByteArray& AContent);
  // Makes the document the one AData holds when AData loads whole, bytes that are not UTF-8 read as their
  // 8-bit characters, and returns the text to put in the file: AData, or the document written anew when
  // AData held such bytes. Nothing, and the document stays, when AData does not load whole.
  std::optional<QByteArray> AdoptIfWhole(const QByteArray& AData);
  // The document as Flush writes it.
  QByteArray DocumentText() const;
  // Gives what is at APath (a link itself, never what it leads to) a second name beside it, which nothing
  // rotates or replaces: APath + ".danado" (".danado.1" and so on when that name is taken by something else).
  // Returns that name; raises EFileError when it cannot.
  static QString KeepBeside(const QString& APath);

 private:
  TXmlElement* Find(const QString& APath) const;
  // Every document takes FRoot's place here, so that no element found in an earlier one is looked from.
  void NuevoDocumento(std::unique_ptr<TXmlElement> ARaiz);
  // The element of the path's segments but the last; ASegmentos is not empty.
  TXmlElement* Padre(const QStringList& ASegmentos) const;
  TXmlElement& FindOrCreate(const QString& APath);
  // Raises EFileError with the reason when the new content does not reach the file.
  void Write();
  // Keeps what is in the file's place beside it, under a second name, when it did not load whole; returns that
  // name, empty when nothing needed keeping. Raises EFileError when it cannot, or when a folder is there.
  QString ConservarArchivoIncompleto();
  // The document goes and no flush writes anything until the next load.
  void Descartar();
  // The file's folder, made with its missing parents; raises EFileError when it cannot be made.
  QString CarpetaCreada() const;

  QString FRootNodeName;
  QString FFileName;
  bool FReadOnly = false;
  // Whether the file on disk loaded whole, or needs no keeping before it is written over.
  bool FCargaIntegra = true;
  TFileState FEstado = TFileState::Missing;
  // The document of a failed change, which must never reach the file.
  bool FDescartado = false;
  // A change runs under Update, which writes it at its end: a flush meanwhile (DeleteKey flushes) writes
  // nothing, nor waits for the lock that Update holds.
  bool FEnCambio = false;
  // Why the file on disk could not be read at the last load; empty when it could.
  QString FErrorLectura;
  std::unique_ptr<TXmlElement> FRoot;
  // The path of the key found last (a value's path up to its last separator) and its element; forgotten
  // whenever an element is removed or renamed or the document replaced.
  mutable QString FRutaHallada;
  mutable TXmlElement* FElementoHallado = nullptr;
};
