#include "platform/forms/Picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/os/FileReplacement.h"

namespace {

// The largest picture decoded: about 100 megapixels (a 10,000 x 10,000 photograph). A picture that claims
// more in its header is refused before anything is decoded, so that a small file cannot make the program
// allocate and fill gigabytes. Up to that size Qt may allocate eight bytes per pixel (16-bit colour with
// alpha, its widest decoding), where its own limit of 128 MB would refuse an ordinary 6,000 x 6,000
// photograph.
constexpr qint64 MaximoPixeles = 100'000'000;
constexpr int LimiteAsignacionMB = 800;

// Qt's name of each image format, in the order of TWICImageFormat; wifOther has none.
const char* const NombresFormato[] = {"bmp", "png", "jpeg", "gif", "tiff", "jxr", nullptr};

TWICImageFormat FormatoDeNombre(const QByteArray& ANombre) {
  const QByteArray nombre = ANombre == "jpg" ? QByteArray("jpeg") : ANombre;
  for (int f = wifBmp; f < wifOther; ++f)
    if (nombre == NombresFormato[f]) return static_cast<TWICImageFormat>(f);
  return wifOther;
}

// ALength bytes at AOffset from AStart, the stream left where it was; fewer when the stream ends first.
QByteArray LeerEn(QIODevice& AStream, qint64 AStart, qint64 AOffset, qint64 ALength) {
  const qint64 posicion = AStream.pos();
  const QByteArray datos = AStream.seek(AStart + AOffset) ? AStream.read(ALength) : QByteArray();
  AStream.seek(posicion);
  return datos;
}

quint32 Numero(const QByteArray& ADatos, qsizetype AEn, int ABytes, bool ABigEndian) {
  quint32 numero = 0;
  for (int i = 0; i < ABytes; ++i) {
    const auto byte = static_cast<quint8>(ADatos.at(AEn + (ABigEndian ? i : ABytes - 1 - i)));
    numero = (numero << 8) | byte;
  }
  return numero;
}

// The size of the largest frame of an icon or a cursor that starts at AStart, as the decoder takes it from the
// frame's own header: an embedded PNG's from its IHDR chunk; a bitmap's from the directory's entry, or where the
// entry says 0 (256 or more) from the bitmap's header, whose height counts the mask too. An empty size when the
// directory names no frame.
QSize MarcoMayor(QIODevice& AStream, qint64 AStart) {
  static const QByteArray FirmaPng("\x89PNG\r\n\x1a\n", 8);
  const QByteArray directorio = LeerEn(AStream, AStart, 0, 6);
  if (directorio.size() < 6) return {};
  const QByteArray entradas = LeerEn(AStream, AStart, 6, 16 * qint64(Numero(directorio, 4, 2, false)));
  QSize mayor;
  for (qsizetype e = 0; e + 16 <= entradas.size(); e += 16) {
    qint64 ancho = static_cast<quint8>(entradas.at(e));
    qint64 alto = static_cast<quint8>(entradas.at(e + 1));
    const QByteArray marco = LeerEn(AStream, AStart, Numero(entradas, e + 12, 4, false), 24);
    if (marco.size() >= 24 && marco.startsWith(FirmaPng)) {
      ancho = Numero(marco, 16, 4, true);
      alto = Numero(marco, 20, 4, true);
    } else if (marco.size() >= 12) {
      if (ancho == 0) ancho = qAbs(qint64(static_cast<qint32>(Numero(marco, 4, 4, false))));
      if (alto == 0) alto = qAbs(qint64(static_cast<qint32>(Numero(marco, 8, 4, false)))) / 2;
    }
    if (ancho * alto > qint64(mayor.width()) * mayor.height())
      mayor = QSize(static_cast<int>(qMin<qint64>(ancho, INT_MAX)), static_cast<int>(qMin<qint64>(alto, INT_MAX)));
  }
  return mayor;
}

void Escribir(QIODevice& AStream, const QImage& AImage, const QByteArray& AFormato) {
  if (AImage.isNull()) throw EInvalidGraphic(QStringLiteral("No hay imagen que guardar."));
  QImageWriter escritor(&AStream, AFormato);
  if (AFormato.isEmpty() || !escritor.write(AImage))
    throw EInvalidGraphic(QStringLiteral("No se puede guardar la imagen en formato \"%1\": %2")
                              .arg(QString::fromLatin1(AFormato), escritor.errorString()));
}

// Keeps the messages that the decoders report while it lives, in place of printing them: Qt's decoders
// report a damaged file they could still partly read (a JPEG cut short, "Premature end of JPEG file") as
// a warning and return what they read.
class TAvisosDecodificador {
 public:
  TAvisosDecodificador() : FAnterior(qInstallMessageHandler(&Anotar)) { FActivo = this; }
  ~TAvisosDecodificador() {
    qInstallMessageHandler(FAnterior);
    FActivo = nullptr;
  }
  TAvisosDecodificador(const TAvisosDecodificador&) = delete;
  TAvisosDecodificador& operator=(const TAvisosDecodificador&) = delete;

  const QStringList& Avisos() const { return FAvisos; }

 private:
  static void Anotar(QtMsgType ATipo, const QMessageLogContext& AContexto, const QString& AMensaje) {
    if (ATipo == QtDebugMsg || ATipo == QtInfoMsg)
      FActivo->FAnterior(ATipo, AContexto, AMensaje);
    else
      FActivo->FAvisos << AMensaje;
  }

  static inline TAvisosDecodificador* FActivo = nullptr;
  QtMessageHandler FAnterior;
  QStringList FAvisos;
};

}  // namespace

void TBitmap::SaveToStream(QIODevice& AStream) const { Escribir(AStream, FImage, "bmp"); }

// An icon's directory may claim a small frame where the frame itself holds a large PNG or bitmap: every frame is
// measured by its own header, and an icon that cannot be measured so (a stream read only once) is refused.
void TWICImage::LoadFromStream(QIODevice& AStream) {
  const qint64 inicio = AStream.pos();
  QImageReader lector(&AStream);
  lector.setAllocationLimit(LimiteAsignacionMB);
  // The format and the size are known from the content's header before the picture is read.
  const QByteArray formato = lector.format();
  const bool icono = formato == "ico" || formato == "cur";
  if (icono && AStream.isSequential())
    throw EInvalidGraphic(QStringLiteral(
        "El icono no se puede medir antes de cargarlo: se lee de un flujo que no permite volver atrás."));
  const QSize tamano = icono ? MarcoMayor(AStream, inicio) : lector.size();
  if (tamano.isValid() && static_cast<qint64>(tamano.width()) * tamano.height() > MaximoPixeles)
    throw EInvalidGraphic(QStringLiteral("La imagen mide %1 x %2 pixeles, más de los %3 que se pueden cargar.")
                              .arg(tamano.width())
                              .arg(tamano.height())
                              .arg(MaximoPixeles));
  QImage imagen;
  QStringList avisos;
  {
    const TAvisosDecodificador decodificador;
    imagen = lector.read();
    avisos = decodificador.Avisos();
  }
  if (imagen.isNull()) throw EInvalidGraphic(QStringLiteral("La imagen no es válida: %1").arg(lector.errorString()));
  // What a decoder read of a damaged picture is no picture.
  if (!avisos.isEmpty())
    throw EInvalidGraphic(QStringLiteral("La imagen no es válida: %1").arg(avisos.join(QLatin1Char(' '))));
  FImage = imagen;
  FDecodedFormat = formato;
  FImageFormat = FormatoDeNombre(formato);
}

// Opened without waiting: a FIFO or a device would block the program until someone writes to it.
void TWICImage::LoadFromFile(const QString& AFileName) {
  const int descriptor = open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0)
    throw EFileError(QStringLiteral("No se puede abrir el archivo \"%1\". %2")
                         .arg(AFileName, QString::fromLocal8Bit(std::strerror(errno))));
  struct stat datos {};
  if (fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    close(descriptor);
    throw EInvalidGraphic(QStringLiteral("\"%1\" no es un archivo de imagen.").arg(AFileName));
  }
  QFile archivo;
  archivo.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  LoadFromStream(archivo);
}

void TWICImage::SaveToStream(QIODevice& AStream) const {
  Escribir(AStream, FImage, FImageFormat == wifOther ? FDecodedFormat : QByteArray(NombresFormato[FImageFormat]));
}

// Encoded first: a failed encoding touches no file.
void TWICImage::SaveToFile(const QString& AFileName) const {
  QByteArray datos;
  QBuffer memoria(&datos);
  memoria.open(QIODevice::WriteOnly);
  SaveToStream(memoria);
  ReplaceFile(AFileName, datos);
}

void TWICImage::Assign(const TGraphic& AGraphic) {
  if (const auto* otra = dynamic_cast<const TWICImage*>(&AGraphic)) {
    *this = *otra;
    return;
  }
  FImage = AGraphic.Image();
  FDecodedFormat = "bmp";
  FImageFormat = wifBmp;
}

void TPicture::Assign(const TGraphic& AGraphic) {
  FGraphic = AGraphic.Clone();
  Changed();
}

void TPicture::Clear() {
  FGraphic.reset();
  Changed();
}

TWICImage& TPicture::WICImage() {
  if (auto* wic = dynamic_cast<TWICImage*>(FGraphic.get())) return *wic;
  auto wic = std::make_unique<TWICImage>();
  if (FGraphic) wic->Assign(*FGraphic);
  FGraphic = std::move(wic);
  Changed();
  return static_cast<TWICImage&>(*FGraphic);
}

void TPicture::Changed() {
  if (OnChange) OnChange();
}
