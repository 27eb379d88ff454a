// The files the table layer writes, as other programs read them, and the
// files of other programs as the table layer reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "platform/db/FormatoMdx.h"
#include "platform/db/Externos.h"

using namespace prueba_db;

namespace {

// Field list for the NomAsg table used by most tests. Its order fixes the descriptor offsets
// checked below: descriptor i starts at 32 + 32*i, so N is at 32 and ABREV at 64.
const std::vector<db::DefCampo> kCamposNomAsg = {
    db::CampoEntero("N"),           db::CampoTexto("ABREV", 4),       db::CampoTexto("ABREV8", 8),
    db::CampoTexto("NOMBRE", 40),   db::CampoEntero("POND"),          db::CampoTexto("COLORFUENT", 10),
    db::CampoTexto("COLORFONDO", 10), db::CampoEntero("ESTILOFOND"),
};
// Four tags, each keyed on the single field it is named after. The MDX tests expect exactly these
// four names.
const std::vector<db::DefIndice> kIndicesNomAsg = {
    {"N", "N"}, {"ABREV", "ABREV"}, {"ABREV8", "ABREV8"}, {"NOMBRE", "NOMBRE"}};

// Little-endian readers for header fields. operator[] is unchecked, so p must leave 2 or 4 bytes
// inside b. Example: bytes 0x21, 0x01 give 0x0121 = 289.
uint16_t U16(const std::vector<uint8_t>& b, size_t p) { return uint16_t(b[p] | b[p + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t p)
{
    return uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 3]) << 24;
}

// Sets only N, ABREV and NOMBRE, and leaves the other fields as Append left them. ASSERT_TRUE in a
// void helper only returns from the helper, so the calling test keeps running after a failed Post.
void Alta(db::Cursor& t, int n, const char* abrev, const char* nombre)
{
    t.Append();
    t.SetAsInteger("N", n);
    t.SetAsString("ABREV", abrev);
    t.SetAsString("NOMBRE", nombre);
    ASSERT_TRUE(t.Post());
}

} // namespace

// A new table must have version byte 0x03, zero records, a header and record width derived from
// kCamposNomAsg, and a descriptor layout that dBase IV readers expect.
TEST(ArchivoDbf, UnaTablaNuevaEsDBaseIVConElControladorDe1252)
{
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "NomAsg", kCamposNomAsg, kIndicesNomAsg);
    const auto b = LeerBytes(dir / "NomAsg.dbf");
    // The header is 32 bytes, plus one 32-byte descriptor per field (8 here), plus the 0x0D
    // terminator: 32 + 256 + 1 = 289.
    const size_t cabecera = 32 + 32 * 8 + 1;
    // A record is one deletion-flag byte plus each field's width. Integers are stored 6 wide, as
    // the N check below shows, so the widths sum to 91.
    const size_t registro = 1 + 6 + 4 + 8 + 40 + 6 + 10 + 10 + 6;
    // A table with no rows is just the header followed by the single 0x1A end-of-file byte.
    ASSERT_EQ(b.size(), cabecera + 1);
    EXPECT_EQ(b[0], 0x03);
    // Offset 4 holds the 32-bit little-endian record count.
    EXPECT_EQ(U32(b, 4), 0u);
    EXPECT_EQ(U16(b, 8), cabecera);
    EXPECT_EQ(U16(b, 10), registro);
    EXPECT_EQ(b[28], 0x01); // production index
    EXPECT_EQ(b[29], 0x57); // code page 1252
    // Second descriptor: ABREV C 4, with its own tag.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[64]), 5), "ABREV");
    // The name is zero-terminated inside its descriptor. Byte 11 holds the type letter, byte 16
    // the width, and byte 31 is set because ABREV has a tag in kIndicesNomAsg.
    EXPECT_EQ(b[64 + 5], 0);
    EXPECT_EQ(b[64 + 11], 'C');
    EXPECT_EQ(b[64 + 16], 4);
    EXPECT_EQ(b[64 + 31], 1);
    // N is numeric, 6 wide, no decimals.
    EXPECT_EQ(b[32 + 11], 'N');
    EXPECT_EQ(b[32 + 16], 6);
    EXPECT_EQ(b[32 + 17], 0);
    // The last header byte is the terminator, and the EOF marker follows it directly because there
    // are no records.
    EXPECT_EQ(b[cabecera - 1], 0x0D);
    EXPECT_EQ(b[cabecera], 0x1A);
}

TEST(ArchivoDbf, CadaPostSeEscribeEnElArchivoAlMomento)
{
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "NomAsg", kCamposNomAsg, kIndicesNomAsg);
    db::Cursor t(dir.Ruta(), "nomasg");
    t.Open();
    Alta(t, 1, "MAT", "Matem\xE1ticas");
    Alta(t, 2, "LEN", "Lengua");
    // Read back while the table is still open.
    auto b = LeerBytes(dir / "NomAsg.dbf");
    // These are the same 289-byte header and 91-byte record computed in the first test.
    const size_t cabecera = 289, registro = 91;
    // Two records plus the trailing 0x1A: 289 + 2*91 + 1 = 472 bytes, already on disk while the
    // cursor is open.
    ASSERT_EQ(b.size(), cabecera + 2 * registro + 1);
    EXPECT_EQ(U32(b, 4), 2u);
    // A live row has a blank flag byte. N is right-aligned in 6 bytes, and ABREV is space-padded
    // to its 4 bytes.
    EXPECT_EQ(b[cabecera], ' ');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[cabecera + 1]), 6), "     1");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[cabecera + 7]), 4), "MAT ");
    // The flag (1) plus N (6), ABREV (4) and ABREV8 (8) puts NOMBRE at offset 19. Adding 5 skips
    // "Matem" to reach the 0xE1 byte.
    EXPECT_EQ(b[cabecera + 1 + 6 + 4 + 8 + 5], 0xE1); // "á" is one byte
    EXPECT_EQ(b.back(), 0x1A);

    // The edit rewrites record 1 in place, and Delete only sets the flag of record 2. The file is
    // reread with the cursor still open.
    t.First();
    t.Edit();
    t.SetAsString("ABREV", "MATE");
    ASSERT_TRUE(t.Post());
    t.Last();
    ASSERT_TRUE(t.Delete());
    b = LeerBytes(dir / "NomAsg.dbf");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[cabecera + 7]), 4), "MATE");
    // cabecera + registro is the flag byte of the second record.
    EXPECT_EQ(b[cabecera + registro], '*');
}

// Without python3-dbf or XBase::Index the tests that read our files with
// them are skipped on a developer's machine and fail under CI.
TEST(LectoresExternos, SinElLectorSeOmiteYConCIFalla)
{
    // Each case gives whether the reader is installed, the CI variable (nullptr meaning unset) and
    // the expected outcome. Only an absent reader with CI set to "1" or "true" must fail; empty,
    // "0" and "false" count as outside CI.
    struct Caso {
        bool hay;
        const char* ci;
        SinLector esperado;
    } casos[] = {
        {true, nullptr, SinLector::Seguir},  {true, "1", SinLector::Seguir},
        {false, nullptr, SinLector::Omitir}, {false, "", SinLector::Omitir},
        {false, "0", SinLector::Omitir},     {false, "false", SinLector::Omitir},
        {false, "1", SinLector::Fallar},     {false, "true", SinLector::Fallar},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(QueHacerSinLector(c.hay, c.ci), c.esperado) << c.hay << " CI=" << (c.ci ? c.ci : "(sin)");
}

TEST(ArchivoDbf, PythonDbfLeeLosCamposYLasFilas)
{
    EXIGIR_PYTHON_DBF();
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "NomAsg", kCamposNomAsg, kIndicesNomAsg);
    {
        db::Cursor t(dir.Ruta(), "NomAsg");
        t.Open();
        Alta(t, 1, "MAT", "Matem\xE1ticas");
        Alta(t, 2, "LEN", "Lengua \xBD");
        Alta(t, 3, "BOR", "Borrada");
        t.Last();
        ASSERT_TRUE(t.Delete());
    }
    LecturaDbf l = LeerConPython(dir / "NomAsg.dbf");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.version, 3);
    EXPECT_EQ(l.idioma, 0x57);
    // Fields must come back in declaration order with the same name, type letter and width.
    ASSERT_EQ(l.campos.size(), kCamposNomAsg.size());
    for (size_t i = 0; i < kCamposNomAsg.size(); ++i) {
        EXPECT_EQ(l.campos[i].nombre, kCamposNomAsg[i].nombre);
        EXPECT_EQ(l.campos[i].tipo, static_cast<char>(kCamposNomAsg[i].tipo));
        EXPECT_EQ(l.campos[i].ancho, kCamposNomAsg[i].ancho);
    }
    // The deleted third row is still in the file, so the reader returns it with borrada set rather
    // than omitting it.
    ASSERT_EQ(l.filas.size(), 3u);
    EXPECT_FALSE(l.filas[0].borrada);
    EXPECT_EQ(l.filas[0].valores[0], "1");
    EXPECT_EQ(l.filas[0].valores[1], "MAT");
    // The reader returns UTF-8: the 1252 byte 0xE1 becomes C3 A1, and 0xBD (½) becomes C2 BD.
    EXPECT_EQ(l.filas[0].valores[3], "Matem\xC3\xA1ticas");
    EXPECT_EQ(l.filas[1].valores[3], "Lengua \xC2\xBD");
    EXPECT_TRUE(l.filas[2].borrada);
}

TEST(ArchivoMdx, XBaseIndexLeeCadaEtiquetaEnOrdenDeClave)
{
    EXIGIR_PERL_XBASE();
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "NomAsg", kCamposNomAsg, kIndicesNomAsg);
    bool ok = false;
    // Right after CrearTabla the MDX already holds all four tags, each with no entries.
    auto vacio = LeerConPerl(dir / "NomAsg.mdx", ok);
    ASSERT_TRUE(ok);
    std::vector<std::string> nombres;
    for (auto& [n, regs] : vacio) {
        nombres.push_back(n);
        EXPECT_TRUE(regs.empty()) << n;
    }
    // The names are sorted because the test does not rely on the order in which the reader lists
    // tags.
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"ABREV", "ABREV8", "N", "NOMBRE"}));

    {
        db::Cursor t(dir.Ruta(), "NomAsg");
        t.Open();
        Alta(t, 30, "CCC", "Beta");
        Alta(t, 10, "AAA", "Gamma");
        Alta(t, -5, "BBB", "Alfa");
        Alta(t, 10, "AAA", "Alfa");
        Alta(t, 200, "ZZZ", "Delta");
    } // the index is written when the last cursor closes
    auto tags = LeerConPerl(dir / "NomAsg.mdx", ok);
    ASSERT_TRUE(ok);
    // A map lets tags be looked up by name. A missing tag yields an empty vector, which fails the
    // comparison.
    std::map<std::string, std::vector<int>> porNombre(tags.begin(), tags.end());
    // Record numbers in key order. N values 30, 10, -5, 10, 200 give -5(3), 10(2), 10(4), 30(1),
    // 200(5): numeric order, with equal keys kept in record order.
    EXPECT_EQ(porNombre["N"], (std::vector<int>{3, 2, 4, 1, 5}));
    EXPECT_EQ(porNombre["ABREV"], (std::vector<int>{2, 4, 3, 1, 5}));
    // The names Beta, Gamma, Alfa, Alfa, Delta sort to Alfa(3), Alfa(4), Beta(1), Delta(5),
    // Gamma(2).
    EXPECT_EQ(porNombre["NOMBRE"], (std::vector<int>{3, 4, 1, 5, 2}));
}

TEST(ArchivoMdx, UnArbolDeVariosNivelesSigueEnOrden)
{
    EXIGIR_PERL_XBASE();
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "Textocel", {db::CampoTexto("TEXTO", 25)}, {{"TEXTO", "TEXTO"}});
    std::vector<std::pair<std::string, int>> esperado;
    {
        db::Cursor t(dir.Ruta(), "textocel");
        t.Open();
        t.DisableControls();
        // 1000 keys of 25 bytes need several leaves under several branches.
        for (int i = 0; i < 1000; ++i) {
            char texto[32];
            // 7919 mod 1000 = 919, which shares no factor with 1000, so i*7919 % 1000 visits
            // 0..999 once each: distinct keys in scrambled order. For example, i=1 gives T00919
            // and i=2 gives T00838.
            snprintf(texto, sizeof texto, "T%05d", (i * 7919) % 1000);
            t.Append();
            t.SetAsString("TEXTO", texto);
            ASSERT_TRUE(t.Post());
            // Records are numbered from 1, so row i is record i+1.
            esperado.emplace_back(texto, i + 1);
        }
        t.EnableControls();
    }
    // stable_sort keeps record order among equal keys, which matches how the index orders ties.
    std::stable_sort(esperado.begin(), esperado.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    bool ok = false;
    auto tags = LeerConPerl(dir / "Textocel.mdx", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(tags.size(), 1u);
    ASSERT_EQ(tags[0].second.size(), 1000u);
    // ASSERT_EQ stops at the first out-of-order entry and reports its position.
    for (size_t i = 0; i < esperado.size(); ++i) ASSERT_EQ(tags[0].second[i], esperado[i].second) << i;
}

TEST(ArchivoMdx, LosRegistrosBorradosConservanSuClaveComoEnDBase)
{
    EXIGIR_PERL_XBASE();
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "NomAsg", kCamposNomAsg, kIndicesNomAsg);
    {
        db::Cursor t(dir.Ruta(), "NomAsg");
        t.Open();
        Alta(t, 4, "DDD", "Delta");
        Alta(t, 3, "CCC", "Gamma");
        Alta(t, 2, "BBB", "Beta");
        t.SetIndexName("N");
        // The search on tag N lands on the row with N=3, which is record 2, and that row is
        // deleted.
        t.FindKey({"3"});
        ASSERT_TRUE(t.Delete());
        EXPECT_EQ(t.RecordCount(), 2);
    }
    // Until the table is packed the index keeps every record: a program that
    // recalls the deleted one must find its key there.
    bool ok = false;
    auto tags = LeerConPerl(dir / "NomAsg.mdx", ok);
    ASSERT_TRUE(ok);
    std::map<std::string, std::vector<int>> porNombre(tags.begin(), tags.end());
    // Record 2 still appears in every tag. N order is 2(3), 3(2), 4(1), and ABREV is BBB(3),
    // CCC(2), DDD(1).
    EXPECT_EQ(porNombre["N"], (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(porNombre["ABREV"], (std::vector<int>{3, 2, 1}));
    // A fresh cursor also counts 2, so the deletion flag persisted to the file.
    db::Cursor t(dir.Ruta(), "NomAsg");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST(ArchivoMdx, XBaseIndexBuscaPorLasRamasConClavesDeBytesAltos)
{
    EXIGIR_PERL_XBASE();
    CarpetaTemporal dir;
    db::CrearTabla(dir.Ruta(), "Textocel", {db::CampoTexto("TEXTO", 25)}, {{"TEXTO", "TEXTO"}});
    // Windows-1252 letters sort after ASCII, as unsigned bytes.
    const char* const prefijos[] = {"A", "\xD1", "Z", "\x80", "a", "\xBD", "\xE1"};
    std::vector<std::pair<std::string, int>> claves; // padded key, record number
    {
        db::Cursor t(dir.Ruta(), "textocel");
        t.Open();
        t.DisableControls();
        for (int i = 0; i < 1500; ++i) {
            char numero[8];
            // 7919 mod 1500 = 419, which shares no factor with 1500, so each number 0..1499
            // appears once and every key is distinct.
            snprintf(numero, sizeof numero, "%04d", (i * 7919) % 1500);
            std::string texto = std::string(prefijos[i % 7]) + numero;
            t.Append();
            t.SetAsString("TEXTO", texto);
            ASSERT_TRUE(t.Post());
            // The key is padded to the field's 25 bytes with spaces, as the stored key is, so
            // comparisons below match the index.
            texto.resize(25, ' ');
            claves.emplace_back(texto, i + 1);
        }
        t.EnableControls();
    }
    std::stable_sort(claves.begin(), claves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Probes include existing prefixes, "\xFF", which sorts after every key, and "Z" and "b",
    // which fall between groups. Each probe's expected answer is computed below, not listed here.
    std::vector<std::string> sondas = {"\xD1" "0000", "\xE1" "1499", "\xFF", "Z", "\x80" "0700", "b"};
    // Every 97th sorted key contributes its first 5 bytes: a one-byte prefix plus four digits,
    // with no padding.
    for (size_t i = 0; i < claves.size(); i += 97) sondas.push_back(claves[i].first.substr(0, 5));
    bool ok = false;
    std::vector<int> hallados = BuscarConPerl(dir / "Textocel.mdx", "TEXTO", sondas, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(hallados.size(), sondas.size());
    for (size_t i = 0; i < sondas.size(); ++i) {
        // Over the sorted keys this finds the first key >= the probe, i.e. a lower bound. Record 0
        // means no key qualifies, as for "\xFF".
        auto it = std::find_if(claves.begin(), claves.end(), [&](const auto& c) { return c.first >= sondas[i]; });
        EXPECT_EQ(hallados[i], it == claves.end() ? 0 : it->second) << "sonda " << i;
    }
}

namespace {

// A foreign table of five character fields with no rows: A of 20 bytes, B
// to E of 254.
std::vector<uint8_t> TablaAnchaAMano()
{
    // The header is 32 + 5*32 + 1 = 193, which fits in byte 8 alone.
    const int campos = 5;
    std::vector<uint8_t> b(32 + 32 * campos + 1, 0);
    b[0] = 0x03;
    b[8] = static_cast<uint8_t>(b.size());
    b[9] = 0;
    // The record is 1 + 20 + 4*254 = 1037 bytes, stored low byte first: 13, then 4.
    const int registro = 1 + 20 + 254 * (campos - 1);
    b[10] = registro & 0xFF;
    b[11] = registro >> 8;
    b[28] = 1;
    b[29] = 0x57;
    for (int c = 0; c < campos; ++c) {
        // The names are single letters A to E. The rest of each 32-byte descriptor stays zero
        // apart from type and width.
        b[32 + 32 * c] = static_cast<uint8_t>('A' + c);
        b[32 + 32 * c + 11] = 'C';
        b[32 + 32 * c + 16] = c == 0 ? 20 : 254;
    }
    b[32 + 32 * campos] = 0x0D;
    // No records follow, so the count at offset 4 stays zero.
    b.push_back(0x1A);
    return b;
}

// Its production index: tag LARGA over all five fields, tag A over the first.
std::vector<uint8_t> IndiceAnchoAMano()
{
    std::vector<uint8_t> b(4096, 0);
    b[0] = 2;
    b[20] = 2;
    b[23] = 4;  // 1024-byte blocks
    b[24] = 1;
    b[25] = 48;
    b[26] = 32;
    b[28] = 2;  // tags in use
    struct Etiqueta {
        const char* nombre;
        const char* expresion;
        uint8_t pagina;
    } etiquetas[] = {{"LARGA", "A+B+C+D+E", 4}, {"A", "A", 6}};
    for (int t = 0; t < 2; ++t) {
        // Tag entries are 32 bytes apart starting at 544. Each holds the page byte, the name at +4
        // and the key type at +20.
        const size_t e = 544 + 32 * t;
        b[e] = etiquetas[t].pagina;
        std::string n = etiquetas[t].nombre;
        std::copy(n.begin(), n.end(), b.begin() + e + 4);
        b[e + 20] = 'C';
        std::string x = etiquetas[t].expresion;
        // The expression sits at pagina*512 + 24: 2072 for LARGA and 3096 for A, both inside the
        // 4096-byte buffer.
        std::copy(x.begin(), x.end(), b.begin() + etiquetas[t].pagina * 512 + 24);
    }
    return b;
}

} // namespace

TEST(ArchivoMdx, UnaClaveMasLargaQueLaDeDBaseNoEntraEnElIndice)
{
    CarpetaTemporal dir;
    const std::vector<db::DefCampo> anchos = {db::CampoTexto("A", 60), db::CampoTexto("B", 60)};
    // A 60 + 60 = 120-byte key is refused when the table is created, while each 60-byte field
    // alone is accepted.
    EXPECT_THROW(db::CrearTabla(dir.Ruta(), "Ancha", anchos, {{"AB", "A+B"}}), db::Error);
    EXPECT_NO_THROW(db::CrearTabla(dir.Ruta(), "Ancha", anchos, {{"A", "A"}, {"B", "B"}}));

    // A foreign index may name such a key: the table still orders by it, and
    // writes its index without it.
    EscribirBytes(dir / "ajena.dbf", TablaAnchaAMano());
    EscribirBytes(dir / "ajena.mdx", IndiceAnchoAMano());
    {
        db::Cursor t(dir.Ruta(), "ajena");
        // The tag is chosen before Open, so the cursor orders by LARGA, a key of 20 + 4*254 bytes.
        t.SetIndexName("LARGA");
        t.Open();
        for (const char* a : {"zeta", "alfa"}) {
            t.Append();
            t.SetAsString("A", a);
            ASSERT_TRUE(t.Post());
        }
        t.First();
        // "alfa" comes first although it was appended second, so the long key still orders the
        // rows.
        EXPECT_EQ(t.AsString("A"), "alfa");
    }
    // When the cursor closes, the rewritten index keeps only tag A and drops LARGA.
    const auto etiquetas = db::LeerEtiquetasMdx(LeerBytes(dir / "ajena.mdx"));
    ASSERT_EQ(etiquetas.size(), 1u);
    EXPECT_EQ(etiquetas[0].nombre, "A");
    // Unlike the other MDX tests, this part runs only when the Perl reader is present, so the
    // checks above run everywhere.
    if (HayPerlXBase()) {
        bool ok = false;
        auto tags = LeerConPerl(dir / "ajena.mdx", ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(tags.size(), 1u);
        // Tag A lists record 2 ("alfa") before record 1 ("zeta").
        EXPECT_EQ(tags[0].second, (std::vector<int>{2, 1}));
    }
}

TEST(ArchivoMdx, ClavesNumericasEnBcd)
{
    struct Caso {
        double v;
        std::vector<uint8_t> bytes;
    } casos[] = {
        {0, {52, 0x01}},
        {1, {53, (1 << 2) | 1, 0x10}},
        {10, {54, (2 << 2) | 1, 0x10}},
        {1.5, {53, (2 << 2) | 1, 0x15}},
        {0.5, {52, (1 << 2) | 1, 0x50}},
        {-123, {55, 0x80 | (3 << 2) | 1, 0x12, 0x30}},
    };
    // Each case lists only the leading bytes. The key must be exactly 12 bytes, and resize
    // supplies the zero bytes for the rest.
    for (const Caso& c : casos) {
        std::string k = db::ClaveBcd(c.v);
        ASSERT_EQ(k.size(), 12u);
        std::vector<uint8_t> esperado = c.bytes;
        esperado.resize(12, 0);
        EXPECT_EQ(std::vector<uint8_t>(k.begin(), k.end()), esperado) << c.v;
    }
}

TEST(ArchivoDbf, UnaTablaEscritaPorPythonDbfSeAbreSinSusBorrados)
{
    EXIGIR_PYTHON_DBF();
    CarpetaTemporal dir;
    int codigo = 0;
    // A nonzero exit code from the script fails the test before the table is opened.
    Ejecutar("/usr/bin/python3 " + Comillas(Script("escribir_dbf.py")) + " " + Comillas(dir / "nomasg.dbf"), codigo);
    ASSERT_EQ(codigo, 0);
    // Named in other letters: the table is found whatever the case.
    db::Cursor t(dir.Ruta(), "NomAsg");
    t.SetIndexName("NOMBRE"); // no index file: the field of that name orders it
    t.Open();
    ASSERT_EQ(t.RecordCount(), 2);
    // The width comes from the file the script wrote, not from kCamposNomAsg.
    EXPECT_EQ(t.FieldDef(t.FieldIndex("NOMBRE")).ancho, 20);
    // In NOMBRE order LEN is first. Only two rows are visible, and the second is followed by Eof.
    EXPECT_EQ(t.AsString("ABREV"), "LEN");
    EXPECT_EQ(t.AsInteger("N"), 3);
    t.Next();
    // The text comes back as the single 1252 byte 0xE1.
    EXPECT_EQ(t.AsString("NOMBRE"), "Matem\xE1ticas");
    EXPECT_EQ(t.AsInteger("POND"), 3);
    t.Next();
    EXPECT_TRUE(t.Eof());
}

namespace {

// A valid two-field table, byte by byte: N N(4,0), ABREV C(4); records
// (1,"MAT"), deleted (2,"DEL"), (3,"LEN"), then 0x1A.
std::vector<uint8_t> TablaAMano()
{
    // 32-byte header, two 32-byte descriptors and the terminator: 97, matching the header length
    // at byte 8.
    std::vector<uint8_t> b(32 + 64 + 1, 0);
    b[0] = 0x03;
    b[1] = 124; b[2] = 1; b[3] = 1;
    b[4] = 3;                 // records
    b[8] = 97; b[9] = 0;      // header length
    b[10] = 9; b[11] = 0;     // record length 1 + 4 + 4
    b[29] = 0x57;
    const char* n1 = "N";
    std::copy(n1, n1 + 1, b.begin() + 32);
    b[32 + 11] = 'N'; b[32 + 16] = 4;
    const char* n2 = "ABREV";
    std::copy(n2, n2 + 5, b.begin() + 64);
    b[64 + 11] = 'C'; b[64 + 16] = 4;
    b[96] = 0x0D;
    // Each record is 9 bytes: the flag, N right-aligned in 4, and ABREV padded to 4. The '*' marks
    // the second record as deleted.
    for (const char* r : {"    1MAT ", "*   2DEL ", "    3LEN "}) b.insert(b.end(), r, r + 9);
    b.push_back(0x1A);
    return b;
}

} // namespace

TEST(ArchivoDbf, LosRegistrosBorradosDeUnArchivoAjenoNoSeVen)
{
    CarpetaTemporal dir;
    EscribirBytes(dir / "ajena.dbf", TablaAMano());
    db::Cursor t(dir.Ruta(), "AJENA");
    t.Open();
    // The deleted record is skipped, so only records 1 and 3 are counted and visited.
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.AsString("ABREV"), "MAT");
    t.Next();
    EXPECT_EQ(t.AsString("ABREV"), "LEN");
    // A numeric field read as a float gives 3.0.
    EXPECT_EQ(t.AsFloat("N"), 3.0);
}

TEST(ArchivoDbf, UnArchivoMalFormadoSeRechazaConUnErrorClaro)
{
    // Each case corrupts one thing in a valid copy of TablaAMano. The two "enorme" width cases
    // also fix the record length (5 + 255 = 260, 1 + 200 + 4 = 205) so that only the width itself
    // is wrong.
    struct Caso {
        const char* que;
        void (*estropear)(std::vector<uint8_t>&);
    } casos[] = {
        {"otro nivel dBase (Visual FoxPro)", [](std::vector<uint8_t>& b) { b[0] = 0x30; }},
        {"nivel dBase 7", [](std::vector<uint8_t>& b) { b[0] = 0x04; }},
        {"con campos memo", [](std::vector<uint8_t>& b) { b[0] = 0x8B; }},
        {"longitud de registro que no cuadra", [](std::vector<uint8_t>& b) { b[10] = 10; }},
        {"truncado en los registros", [](std::vector<uint8_t>& b) { b.resize(97 + 9 + 4); }},
        {"truncado en la cabecera", [](std::vector<uint8_t>& b) { b.resize(40); }},
        {"cabecera sin terminador", [](std::vector<uint8_t>& b) { b[96] = 'X'; }},
        {"longitud de cabecera absurda", [](std::vector<uint8_t>& b) { b[8] = 0xFF; b[9] = 0xFF; }},
        {"tipo de campo desconocido", [](std::vector<uint8_t>& b) { b[64 + 11] = 'M'; }},
        {"campo de anchura cero", [](std::vector<uint8_t>& b) { b[64 + 16] = 0; }},
        {"número de registros enorme", [](std::vector<uint8_t>& b) { b[7] = 0x7F; }},
        {"sin campos", [](std::vector<uint8_t>& b) { b[32] = 0x0D; b[8] = 33; b[10] = 1; }},
        {"cabecera más corta que sus campos", [](std::vector<uint8_t>& b) { b[8] = 65; }},
        {"campo de anchura enorme", [](std::vector<uint8_t>& b) { b[64 + 16] = 255; b[10] = (5 + 255) & 0xFF; b[11] = 1; }},
        {"campo numérico de anchura enorme", [](std::vector<uint8_t>& b) { b[32 + 16] = 200; b[10] = 205; }},
        {"vacío", [](std::vector<uint8_t>& b) { b.clear(); }},
    };
    for (const Caso& c : casos) {
        CarpetaTemporal dir;
        auto b = TablaAMano();
        // The record-truncation case cuts the file at 110 bytes, four bytes into the second
        // record.
        c.estropear(b);
        // A file name outside ASCII is named as the file system spells it.
        EscribirBytes(dir / "mala ñ.dbf", b);
        db::Cursor t(dir.Ruta(), "mala ñ");
        try {
            t.Open();
            ADD_FAILURE() << c.que << ": se abrió";
        } catch (const db::Error& e) {
            // The message must name the file, including its non-ASCII letter, whatever the cause.
            EXPECT_NE(std::string(e.what()).find("mala ñ.dbf no es una tabla dBase válida"), std::string::npos)
                << c.que << ": " << e.what();
        }
        // A failed Open must leave the cursor inactive.
        EXPECT_FALSE(t.Active()) << c.que;
    }
}

TEST(ArchivoDbf, UnaTablaQueNoExisteSeRechaza)
{
    CarpetaTemporal dir;
    db::Cursor t(dir.Ruta(), "nada ñ");
    try {
        t.Open();
        ADD_FAILURE() << "se abrió";
    } catch (const db::Error& e) {
        // The message names the directory and the table as it was requested.
        EXPECT_NE(std::string(e.what()).find("No se encuentra la tabla " + dir.Ruta()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nada ñ"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(t.Active());
}
