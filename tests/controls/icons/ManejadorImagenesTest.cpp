/*
 * Tests for the TqovManejadorImagenes helpers, which put a picture into an image control or a
 * stream from a file, a stream, another control, a graphic, a resource, a data field or a file
 * dialog, and write it back out. Each test starts from a fresh fixture: a temporary folder, a form
 * that parents the image control, a 40 x 30 picture the control can be given first, and a 32 x 32
 * PNG. The cases check which failures keep the control's earlier picture and which empty it, the
 * 100-megapixel size limit read from headers, when the control stretches, and which format a saved
 * picture is written in.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "controls/AplicacionControles.h"
#include "controls/dialogs/MessageForm.h"
#include "controls/icons/ManejadorImagenesQov.h"
#include "core/dataaccess/DAIBCParams.h"
#include "fixtures/ImprimirQt.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ModalSeam.h"

namespace {

using M = TqovManejadorImagenes;

// A picture with a different colour in each quarter, so that a copy turned or scaled shows.
QImage Dibujo(int AAncho, int AAlto) {
  // ARGB32 matches the format Pixeles converts to, so a decoded lossless copy compares equal pixel
  // for pixel.
  QImage imagen(AAncho, AAlto, QImage::Format_ARGB32);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.fillRect(0, 0, AAncho / 2, AAlto / 2, Qt::red);
  // The blue rectangle takes the remainder, so odd sizes still reach the edges: at 5 x 3 red
  // covers 2 x 1 from the origin and blue covers 3 x 2 from (2, 1).
  pintor.fillRect(AAncho / 2, AAlto / 2, AAncho - AAncho / 2, AAlto - AAlto / 2, Qt::blue);
  return imagen;
}

// The picture is encoded in memory under a Qt writer format name such as "png", "jpeg", "bmp" or
// "ico"; no file is written.
QByteArray Codificada(const QImage& AImagen, const char* AFormato) {
  QByteArray datos;
  QBuffer flujo(&datos);
  flujo.open(QIODevice::WriteOnly);
  QImageWriter(&flujo, AFormato).write(AImagen);
  return datos;
}

// The picture's pixels in one format, to compare pictures decoded from different encodings.
QImage Pixeles(const TImage& AImagen) {
  // A control with no graphic gives a null QImage, which differs from any real picture, so a lost
  // picture fails the comparison.
  const TGraphic* grafico = AImagen.Picture().Graphic();
  return grafico ? grafico->Image().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Members are built in declaration order: forma must exist before imagen takes its address, and
// imagen is destroyed before forma.
class ManejadorImagenes : public PruebaDeControles {
 protected:
  // WriteOnly truncates, so a name used again is overwritten; the QFile closes on return, so the
  // bytes are on disk before the caller reads the path.
  QString Archivo(const QString& ANombre, const QByteArray& ADatos) {
    const QString ruta = FCarpeta.filePath(ANombre);
    QFile archivo(ruta);
    EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(ADatos);
    return ruta;
  }

  // The control holds the 40 x 30 picture.
  void ConImagenPrevia() { imagen.Picture().Assign(TBitmap(previa)); }

  // The folder and everything written into it are removed when the fixture is destroyed.
  QTemporaryDir FCarpeta;
  TForm forma{nullptr};
  TImage imagen{&forma};
  const QImage previa = Dibujo(40, 30);
  const QByteArray png = Codificada(Dibujo(32, 32), "png");
};

TEST_F(ManejadorImagenes, AFileLoadsByItsExtensionAndADamagedOneIsAFailedLoad) {
  const struct {
    const char* Nombre;
    QByteArray Datos;
    bool Carga;
    bool ConservaPrevia;  // the control keeps its earlier picture
  } casos[] = {
      {"foto.png", png, true, false},
      {"photo.Jpeg", Codificada(Dibujo(32, 32), "jpeg"), true, false},
      {"foto.JPG", Codificada(Dibujo(32, 32), "jpeg"), true, false},
      {"mapa.bmp", Codificada(Dibujo(32, 32), "bmp"), true, false},
      {"icono.ico", Codificada(Dibujo(32, 32), "ico"), true, false},
      // the content decides the format, not the extension
      {"en realidad png.bmp", png, true, false},
      {"photo.gif", png, false, true},
      {"sin extension", png, false, true},
      {"png.", png, false, true},
      {"rota.png", png.left(png.size() * 2 / 3), false, false},
      {"cortada.jpg", Codificada(Dibujo(64, 64), "jpeg").chopped(40), false, false},
      {"vacia.png", QByteArray(), false, false},
      {"texto.jpg", QByteArray("no es una imagen"), false, false},
      {"dibujo.emf", QByteArray("\x01\x00\x00\x00", 4), false, false},
      {"dibujo.WMF", QByteArray("\xD7\xCD\xC6\x9A", 4), false, false},
  };
  // Each case first restores the 40 x 30 picture, so a failure that keeps it (an unknown or
  // missing extension) can be told apart from a failure during decoding, which empties the
  // control.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nombre);
    ConImagenPrevia();
    const QString ruta = Archivo(QString::fromUtf8(caso.Nombre), caso.Datos);
    // The false result covers both kinds of failure; only the control's state afterwards shows
    // which one happened.
    EXPECT_EQ(M::GetImage(imagen, ruta, wifOther, wipmNone), caso.Carga);
    if (caso.Carga) {
      // An ASSERT inside the loop ends the whole test at the first case whose graphic is not a
      // TWICImage.
      ASSERT_NE(dynamic_cast<const TWICImage*>(imagen.Picture().Graphic()), nullptr);
      EXPECT_EQ(QSize(imagen.Picture().Width(), imagen.Picture().Height()), QSize(32, 32));
    } else if (caso.ConservaPrevia) {
      EXPECT_EQ(Pixeles(imagen), previa);
    } else {
      EXPECT_TRUE(imagen.Picture().Empty());
    }
  }
  // Anything but a regular file is refused before it is read: a FIFO would wait for a writer for ever.
  const QString fifo = FCarpeta.filePath(QStringLiteral("tuberia.png"));
  // mkfifo with mode 0600 makes the named pipe. The .png name keeps the refusal from being put
  // down to the extension.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ConImagenPrevia();
  EXPECT_FALSE(M::GetImage(imagen, fifo, wifOther, wipmNone));
  // The folder also carries a .png extension, so it is refused for not being a regular file.
  const QString carpeta = FCarpeta.filePath(QStringLiteral("carpeta.png"));
  ASSERT_TRUE(QDir().mkdir(carpeta));
  EXPECT_FALSE(M::GetImage(imagen, carpeta, wifOther, wipmNone));
  // A file that cannot be opened is a failure of the file system, not of the picture.
  EXPECT_THROW(M::GetImage(imagen, FCarpeta.filePath(QStringLiteral("no existe.png")), wifOther, wipmNone), EFileError);
}

TEST_F(ManejadorImagenes, APhotographOfUpToAHundredMegapixelsLoadsAndALargerPictureIsRefusedFromItsHeader) {
  // A colour photograph of 6,000 x 6,000 decodes into 144 MB, more than Qt allows by default.
  QImage foto(6000, 6000, QImage::Format_RGB32);
  foto.fill(Qt::darkGreen);
  // 6,000 x 6,000 is 36 megapixels, under the limit, even though four bytes per pixel make 144 MB.
  EXPECT_TRUE(M::GetImage(imagen, Archivo(QStringLiteral("foto.jpg"), Codificada(foto, "jpeg")), wifOther, wipmNone));
  EXPECT_EQ(QSize(imagen.Picture().Width(), imagen.Picture().Height()), QSize(6000, 6000));
  // Releases the 144 MB before the next large picture is allocated.
  foto = QImage();
  // A one-bit picture of 12,000 x 12,000: a few kilobytes that Qt would decode into 576 MB, within what it
  // may allocate for a photograph of 100 megapixels. Every picture of more is refused before anything is
  // decoded.
  QImage enorme(12000, 12000, QImage::Format_Mono);
  // A single-colour one-bit image compresses to almost nothing; 12,000 x 12,000 is 144,000,000
  // pixels, above 100,000,000.
  enorme.fill(0);
  const QByteArray bomba = Codificada(enorme, "png");
  enorme = QImage();
  // The file must stay small so that the refusal can only come from the declared size, not from
  // the amount of data.
  ASSERT_LT(bomba.size(), 100 * 1024);
  ConImagenPrevia();
  EXPECT_FALSE(M::GetImage(imagen, Archivo(QStringLiteral("bomba.png"), bomba), wifOther, wipmNone));
  // A refusal by size empties the control, like any other failure of the content.
  EXPECT_TRUE(imagen.Picture().Empty());
}

// An icon of one frame whose directory entry says 0 x 0 (256 or more): the frame's own header gives its size.
QByteArray Icono(const QByteArray& AMarco, quint16 ABits) {
  // ICO header in little-endian order: reserved 0, type 1 (icon), one image.
  QByteArray icono("\0\0\1\0\1\0", 6);
  // Directory entry: width 0, height 0, no palette, reserved 0, one colour plane.
  icono += QByteArray("\0\0\0\0\1\0", 6);
  // Appends the value in little-endian order: 22 with four bytes gives 16 00 00 00 in hex.
  const auto numero = [&](quint32 AValor, int ABytes) {
    for (int i = 0; i < ABytes; ++i) icono += static_cast<char>((AValor >> (8 * i)) & 0xFF);
  };
  numero(ABits, 2);
  numero(static_cast<quint32>(AMarco.size()), 4);
  // 6 header bytes plus 16 directory bytes put the frame at offset 22.
  numero(22, 4);  // the frame follows the directory
  return icono + AMarco;
}

TEST_F(ManejadorImagenes, EveryFrameOfAnIconObeysTheSameLimitFromItsOwnHeader) {
  // 14,000 x 14,000 is 196,000,000 pixels, nearly twice the limit.
  QImage grande(14000, 14000, QImage::Format_Mono);
  grande.fill(0);
  const QByteArray pngGrande = Codificada(grande, "png");
  grande = QImage();
  // A bitmap frame's header: 40 bytes, then its width and its height with the mask's (twice the picture's).
  QByteArray bitmap(40, '\0');
  bitmap[0] = 40;
  for (int i = 0; i < 4; ++i) {
    bitmap[4 + i] = static_cast<char>((12000 >> (8 * i)) & 0xFF);
    // A height of 24,000 is the picture and its mask together, so the frame is 12,000 x 12,000,
    // which is 144,000,000 pixels.
    bitmap[8 + i] = static_cast<char>((24000 >> (8 * i)) & 0xFF);
  }
  bitmap[12] = 1;
  // One plane at offset 12 and 32 bits per pixel at offset 14.
  bitmap[14] = 32;
  const struct {
    const char* caso;
    QByteArray icono;
    QString mensaje;  // empty: it loads
  } casos[] = {
      {"PNG frame of 14,000 x 14,000", Icono(pngGrande, 1),
       "La imagen mide 14000 x 14000 pixeles, más de los 100000000 que se pueden cargar."},
      {"bitmap frame of 12,000 x 12,000", Icono(bitmap, 32),
       "La imagen mide 12000 x 12000 pixeles, más de los 100000000 que se pueden cargar."},
      {"PNG frame of 300 x 200", Icono(Codificada(Dibujo(300, 200), "png"), 32), {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    QByteArray datos = caso.icono;
    QBuffer flujo(&datos);
    flujo.open(QIODevice::ReadOnly);
    TWICImage icono;
    // When no exception is raised the message must be empty and the size must come from the
    // frame's own header, 300 x 200, because the directory says 0 x 0; otherwise the exception's
    // text must match.
    try {
      icono.LoadFromStream(flujo);
      EXPECT_EQ(caso.mensaje, QString());
      EXPECT_EQ(icono.Image().size(), QSize(300, 200));
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), caso.mensaje);
    }
    ConImagenPrevia();
    // The same bytes read from an .ico file load exactly when the stream load raised nothing.
    EXPECT_EQ(M::GetImage(imagen, Archivo(QStringLiteral("icono.ico"), caso.icono), wifOther, wipmNone),
              caso.mensaje.isEmpty());
  }
}

TEST_F(ManejadorImagenes, AStreamLoadsWholeAndAnEmptyOneLeavesNoPicture) {
  QByteArray datos = png;
  QBuffer flujo(&datos);
  flujo.open(QIODevice::ReadOnly);
  // The stream is left at its end; GetImage still reads it from the start.
  flujo.seek(datos.size());  // read from the start whatever the position
  EXPECT_TRUE(M::GetImage(imagen, flujo, wifOther, wipmNone, false));
  EXPECT_EQ(imagen.Picture().Width(), 32);

  QByteArray nada;
  QBuffer vacio(&nada);
  vacio.open(QIODevice::ReadOnly);
  EXPECT_FALSE(M::GetImage(imagen, vacio, wifOther, wipmNone, false));
  // An empty stream leaves no graphic at all, whereas the damaged one below leaves an empty
  // picture.
  EXPECT_EQ(imagen.Picture().Graphic(), nullptr);

  QByteArray rotos = png.left(40);
  QBuffer roto(&rotos);
  roto.open(QIODevice::ReadOnly);
  EXPECT_FALSE(M::GetImage(imagen, roto, wifOther, wipmNone, false));
  EXPECT_TRUE(imagen.Picture().Empty());
}

TEST_F(ManejadorImagenes, OnlyAPictureLargerThanTheControlOrAForcedFitIsStretched) {
  // The control is 64 x 64, so a picture is "larger" when either side exceeds 64.
  imagen.SetBounds(0, 0, 64, 64);
  const struct {
    QSize Tamano;
    bool Forzar;
    bool Estirada;
  } casos[] = {{{32, 32}, false, false},
               {{64, 64}, false, false},
               {{200, 50}, false, true},
               {{50, 65}, false, true},
               {{32, 32}, true, true}};
  for (const auto& caso : casos) {
    // Width and height are joined into one number for the trace: 200 x 50 shows as 200050.
    SCOPED_TRACE(caso.Tamano.width() * 1000 + caso.Tamano.height());
    QByteArray datos = Codificada(Dibujo(caso.Tamano.width(), caso.Tamano.height()), "png");
    QBuffer flujo(&datos);
    flujo.open(QIODevice::ReadOnly);
    // The last argument forces stretching; without it 64 x 64 is not stretched and 50 x 65 is,
    // because its height passes 64 by one pixel.
    ASSERT_TRUE(M::GetImage(imagen, flujo, wifOther, wipmLinear, caso.Forzar));
    EXPECT_EQ(imagen.Stretch(), caso.Estirada);
  }
}

TEST_F(ManejadorImagenes, ASavedPictureReloadsWithTheSamePixelsInItsFormat) {
  const struct {
    const char* Nombre;
    TWICImageFormat Formato;
    QByteArray Cabecera;
  } casos[] = {{"igual.png", wifOther, "\x89PNG"}, {"mapa.png", wifBmp, "BM"}, {"de bmp.bmp", wifPng, "\x89PNG"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nombre);
    ASSERT_TRUE(M::GetImage(imagen, Archivo(QStringLiteral("origen.png"), png), caso.Formato, wipmNone));
    const QString ruta = FCarpeta.filePath(QString::fromUtf8(caso.Nombre));
    ASSERT_TRUE(M::SaveToFile(imagen, ruta));
    QFile guardado(ruta);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(guardado.readAll().startsWith(caso.Cabecera));
    const QImage antes = Pixeles(imagen);
    TImage otra(&forma);
    ASSERT_TRUE(M::GetImage(otra, ruta, wifOther, wipmNone));
    // PNG and BMP are lossless, so reloading must give exactly the same pixels.
    EXPECT_EQ(Pixeles(otra), antes);
  }
  // GIF and TIFF have no encoder here: saving fails and writes nothing.
  ASSERT_TRUE(M::GetImage(imagen, Archivo(QStringLiteral("origen.png"), png), wifGif, wipmNone));
  // With a picture loaded as wifGif the save fails and no file is left behind.
  EXPECT_FALSE(M::SaveToFile(imagen, FCarpeta.filePath(QStringLiteral("animada.gif"))));
  EXPECT_FALSE(QFile::exists(FCarpeta.filePath(QStringLiteral("animada.gif"))));

  // From a stream: decoded, then saved in the format it came in.
  QByteArray datos = Codificada(Dibujo(20, 10), "bmp");
  QBuffer flujo(&datos);
  flujo.open(QIODevice::ReadOnly);
  const QString desdeFlujo = FCarpeta.filePath(QStringLiteral("flujo.img"));
  // The .img name names no format, so the bytes follow the stream's own BMP format; QImage reads
  // the result back by its content.
  ASSERT_TRUE(M::SaveToFile(flujo, desdeFlujo));
  EXPECT_EQ(QImage(desdeFlujo).convertToFormat(QImage::Format_ARGB32), Dibujo(20, 10));
  QByteArray nada;
  QBuffer vacio(&nada);
  vacio.open(QIODevice::ReadOnly);
  // An empty stream and a control without a picture both fail to save.
  EXPECT_FALSE(M::SaveToFile(vacio, FCarpeta.filePath(QStringLiteral("vacio.png"))));
  TImage sinImagen(&forma);
  EXPECT_FALSE(M::SaveToFile(sinImagen, FCarpeta.filePath(QStringLiteral("nada.png"))));
}

TEST_F(ManejadorImagenes, APictureCopiesFromAnotherControlOrAGraphic) {
  TImage destino(&forma);
  ConImagenPrevia();  // a bitmap: written out and decoded again
  // The source control comes first and the destination second; the copy is a TWICImage that
  // carries the requested format and interpolation mode.
  EXPECT_TRUE(M::GetImage(imagen, destino, wifPng, wipmCubic));
  const auto* copia = dynamic_cast<const TWICImage*>(destino.Picture().Graphic());
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->Image().convertToFormat(QImage::Format_ARGB32), previa);
  EXPECT_EQ(copia->ImageFormat(), wifPng);
  EXPECT_EQ(copia->InterpolationMode(), wipmCubic);

  TImage vacia(&forma);
  // Copying from an empty control fails and clears the destination's earlier copy.
  EXPECT_FALSE(M::GetImage(vacia, destino, wifOther, wipmNone));
  EXPECT_EQ(destino.Picture().Graphic(), nullptr);

  EXPECT_TRUE(M::GetImage(destino, TBitmap(previa), wifOther, wipmNone));
  EXPECT_EQ(Pixeles(destino), previa);
  // Metafiles cannot be decoded here.
  EXPECT_FALSE(M::GetImage(destino, TMetaFile(), wifOther, wipmNone));
  EXPECT_EQ(Pixeles(destino), previa);
  QBuffer flujo;
  flujo.open(QIODevice::ReadWrite);
  EXPECT_FALSE(M::GetStream(flujo, TMetaFile()));
}

TEST_F(ManejadorImagenes, ResourcesLoadByNameAndAMissingOneChangesNothing) {
  ConImagenPrevia();
  // The missing name keeps the earlier picture and leaves the stream pointer null.
  EXPECT_FALSE(M::LoadFromResource(imagen, HInstance(), QStringLiteral("MSG_NINGUNA"), RT_RCDATA, wifOther,
                                   wipmHighQualityCubic, false));
  EXPECT_EQ(Pixeles(imagen), previa);
  std::unique_ptr<TResourceStream> flujo;
  EXPECT_FALSE(M::LoadFromResource(flujo, HInstance(), QStringLiteral("MSG_NINGUNA"), RT_RCDATA));
  EXPECT_EQ(flujo, nullptr);

  // The final true forces stretching, so Stretch is on for the 64-pixel picture.
  EXPECT_TRUE(M::LoadFromResource(imagen, HInstance(), QStringLiteral("MSG_WARNING"), RT_RCDATA, wifOther,
                                  wipmHighQualityCubic, true));
  EXPECT_EQ(imagen.Picture().Width(), 64);
  EXPECT_TRUE(imagen.Stretch());
  EXPECT_TRUE(M::LoadFromResource(flujo, HInstance(), QStringLiteral("MSG_ERROR"), RT_RCDATA));
  ASSERT_NE(flujo, nullptr);
  // The resource stream is handed over at position 0 with content, ready to read.
  EXPECT_EQ(flujo->pos(), 0);
  EXPECT_GT(flujo->size(), 0);
}

TEST_F(ManejadorImagenes, APictureGoesIntoAFieldOrAParameterAndComesBack) {
  TMemTable tabla;
  tabla.FieldDefs().push_back({QStringLiteral("FOTO"), ftBlob});
  tabla.Open();
  // Append puts the table in insert state, so the field accepts a value until Post.
  tabla.Append();
  TField& foto = tabla.FieldByName(QStringLiteral("FOTO"));
  ConImagenPrevia();
  ASSERT_TRUE(M::SetField(foto, imagen));
  tabla.Post();
  // The bitmap source is stored as BMP bytes.
  EXPECT_TRUE(foto.AsBytes().startsWith("BM"));  // a bitmap saves as a bitmap
  TImage leida(&forma);
  ASSERT_TRUE(M::GetImage(leida, foto, wifOther, wipmNone));
  EXPECT_EQ(Pixeles(leida), previa);

  // Outside editing the field refuses the value: a failure, not an exception.
  EXPECT_FALSE(M::SetField(foto, imagen));
  tabla.Edit();
  QBuffer vacio;
  vacio.open(QIODevice::ReadWrite);
  // An empty stream stores null and counts as success; reading a null field then fails both as a
  // picture and as a stream.
  EXPECT_TRUE(M::SetField(foto, vacio));
  EXPECT_TRUE(foto.IsNull());
  EXPECT_FALSE(M::GetImage(leida, foto, wifOther, wipmNone));
  QBuffer flujo;
  flujo.open(QIODevice::ReadWrite);
  EXPECT_FALSE(M::GetStream(flujo, foto));

  TqovDAParam parametro(QStringLiteral("FOTO"));
  ASSERT_TRUE(M::SetParam(parametro, imagen));
  // The parameter holds encoded bytes that Qt decodes on its own back to the 40 x 30 picture.
  EXPECT_EQ(QImage::fromData(parametro.AsBlob()).convertToFormat(QImage::Format_ARGB32), previa);
  EXPECT_TRUE(M::SetParam(parametro, vacio));
  EXPECT_TRUE(parametro.IsNull());
  TImage sinImagen(&forma);
  // A control with no picture sets nothing and fails.
  EXPECT_FALSE(M::SetParam(parametro, sinImagen));
}

TEST_F(ManejadorImagenes, TheDialogAsksAgainUntilAPictureLoadsOrTheOperatorCancels) {
  // Answers in order: a PNG cut to 60 bytes, a whole PNG with a .gif name, then a good PNG.
  QStringList respuestas = {Archivo(QStringLiteral("rota.png"), png.left(60)), Archivo(QStringLiteral("a.gif"), png),
                            Archivo(QStringLiteral("buena.png"), png)};
  QStringList vistos;
  // Stands in for the file dialog: it records the title, filter index and filter, and returns
  // false, as a cancel, once the answers run out.
  OnExecuteFileDialog = [&](TOpenDialog& ADialogo) {
    vistos << QStringLiteral("%1 %2 %3").arg(ADialogo.Title).arg(ADialogo.FilterIndex).arg(ADialogo.Filter);
    if (respuestas.isEmpty()) return false;
    ADialogo.FileName = respuestas.takeFirst();
    return true;
  };
  // Records the message box text and closes it so the dialog loop can go on.
  OnModalShown = [&](QWidget& AVentana) {
    vistos << dynamic_cast<TMessageForm&>(AVentana).findChild<TLabel*>(QStringLiteral("Message"))->Caption();
    AVentana.close();
  };
  EXPECT_TRUE(M::OpenImageDialog(&forma, QStringLiteral("Foto"), imagen, wifOther, wipmNone));
  EXPECT_EQ(imagen.Picture().Width(), 32);
  // Filter index 2 selects the second pair, "Todas las imágenes", among the filter's
  // pipe-separated name and pattern pairs.
  const QString dialogo = QStringLiteral(
      "Foto 2 Todos los archivos|*.*|Todas las imágenes|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png|Formato "
      "JPEG|*.jpg;*.jpeg|Mapa de bits de Windows|*.bmp|Iconos|*.ico|Meta archivo mejorado de Windows|*.emf|Meta "
      "archivo de Windows|*.wmf|Formato PNG|*.png");
  const QString error = QStringLiteral("El formato de la imagen es incorrecto.");
  // A damaged file and an unsupported extension give the same message, and each is followed by a
  // new dialog.
  EXPECT_EQ(vistos, (QStringList{dialogo, error, dialogo, error, dialogo}));

  // Into a stream; then cancelled.
  respuestas = {Archivo(QStringLiteral("otra.png"), png)};
  QBuffer flujo;
  flujo.open(QIODevice::ReadWrite);
  EXPECT_TRUE(M::OpenImageDialog(&forma, QStringLiteral("Foto"), flujo, wifBmp, wipmNone));
  // The stream receives BMP bytes because wifBmp was requested, although the chosen file is a PNG.
  EXPECT_TRUE(flujo.data().startsWith("BM"));
  // With no answers left the dialog is cancelled and the call fails.
  EXPECT_FALSE(M::OpenImageDialog(&forma, QStringLiteral("Foto"), flujo, wifBmp, wipmNone));
}

}  // namespace
