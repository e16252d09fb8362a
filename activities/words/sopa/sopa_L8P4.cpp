/*
 * Holds the data that drives SopaLetras: three letter grids with their words, the frame table of
 * the word clips, the narrator's cues and the clock's timing. The parts refer to each other by
 * name and position. A word names its form, which formaDe looks up in the table, and its start and
 * step must land on its own letters in the grid, because the cells show the grid's letters while
 * the list shows the word's text.
 */
#include "activities/words/sopa/sopa_L8P4.hpp"

namespace curso {

// Lesson 8's words: how people look, nationalities and countries. Upper-case grids; every word
// runs across, down or down and to the right.
const DescripcionSopa& sopaL8P4() {
  // A word's letter i sits at row fila + i * df, column columna + i * dc: "long" starts at (0, 1)
  // with step (1, 1), so its G is at (3, 4). It needs one cell class per letter, and no two words
  // may share a place, since each letter puts its own cell there. A form's letter count must equal
  // the word's length: "S_3" has 4, so four clicks take "tall" from frame 1 to 5, where its
  // closing starts and runs to 36. Grid frames must rise, with the gaps between them (214 to 223,
  // 225 to 234) showing the get-ready caption.
  static const DescripcionSopa d = {
      .leccion = 8,
      .pagina = 4,
      .puzzles = {
          {
              .marco = 213,
              .contador = "avanza1",
              .grilla = {
                  "GLBLONDE",
                  "VIOCDOOV",
                  "JSSNCETL",
                  "UTCKGZBC",
                  "ERUZTALL",
                  "LOCHXBTZ",
                  "KNSHORTH",
                  "JGXLKCQD",
              },
              .palabras = {
                  {"tall", 4, 4, 0, 1, "palabra1", "S_3",
                   {"S_105", "S_106", "S_107", "S_108"}},
                  {"short", 6, 2, 0, 1, "palabra2", "S_2",
                   {"S_109", "S_110", "S_111", "S_112", "S_113"}},
                  {"long", 0, 1, 1, 1, "palabra3", "S_3",
                   {"bpalabara1_1_114", "bpalabara1_2_115", "bpalabara1_3_116", "bpalabara1_4_117"}},
                  {"strong", 2, 1, 1, 0, "palabra4", "adjective4_5",
                   {"bpalabara4_1_118", "bpalabara4_2_119", "bpalabara4_3_120", "bpalabara4_4_121",
                    "bpalabara4_5_122", "bpalabara4_6_123"}},
                  {"blonde", 0, 2, 0, 1, "palabra5", "adjective4_5",
                   {"bpalabara5_1_124", "bpalabara5_2_125", "bpalabara5_3_126", "bpalabara5_4_127",
                    "bpalabara5_5_128", "bpalabara5_6_129"}},
              },
          },
          {
              .marco = 224,
              .contador = "avanza2",
              .grilla = {
                  "KJDDGPNSG",
                  "ODAWEALER",
                  "MODPKVQWE",
                  "NTDUAZMPE",
                  "VUNETNYCK",
                  "XFHOGCEIT",
                  "RVEGQAHSK",
                  "LCFRENCHE",
                  "BRAZILIAN",
              },
              .palabras = {
                  {"french", 7, 2, 0, 1, "puzzle2_palabra1", "S_136",
                   {"S_183", "S_184", "S_185", "S_186", "S_187", "S_188"}},
                  {"brazilian", 8, 0, 0, 1, "puzzle2_palabra2", "S_135",
                   {"S_175", "S_176", "S_177", "S_178", "S_179", "S_180", "S_181", "S_182", "S_189"}},
                  {"greek", 0, 8, 1, 0, "puzzle2_palabra3", "S_134",
                   {"S_170", "S_171", "S_172", "S_173", "S_174"}},
                  {"japanese", 0, 1, 1, 1, "puzzle2_palabra4", "puzzle2_palabra4_133",
                   {"p4_l1_190", "p4_l2_191", "p4_l3_192", "p4_l4_193", "p4_l5_194", "p4_l6_195",
                    "p4_l7_196", "p4_l8_197"}},
                  {"dutch", 2, 2, 1, 1, "puzzle2_palabra5", "S_134",
                   {"p5_l1_198", "p5_l2_199", "p5_l3_200", "p5_l4_201", "p5_l5_202"}},
              },
          },
          {
              .marco = 235,
              .contador = "avanza3",
              .grilla = {
                  "AUSTRALIAI",
                  "AKCOCRKESR",
                  "RPMOGTXBRN",
                  "GWOELYACQY",
                  "EDURXOOYIP",
                  "NUPWTIMXGX",
                  "TJRJSUCBJT",
                  "IPZQMJGOIE",
                  "NITVZYQAIA",
                  "AIVZRQMALC",
              },
              .palabras = {
                  {"mexico", 2, 2, 1, 1, "puzzle3_palabra1", "S_244",
                   {"S_249", "S_251", "S_252", "S_253", "S_254", "S_255"}},
                  {"portugal", 2, 1, 1, 1, "puzzle3_palabra2", "S_245",
                   {"S_272", "S_273", "S_274", "S_275", "S_276", "S_277", "S_278", "S_279"}},
                  {"australia", 0, 0, 0, 1, "puzzle3_palabra3", "S_246",
                   {"S_256", "S_257", "S_258", "S_259", "S_260", "S_261", "S_262", "S_263", "S_264"}},
                  {"argentina", 1, 0, 1, 0, "puzzle3_palabra4", "S_246",
                   {"S_265", "S_266", "S_267", "S_268", "S_269", "S_270", "S_271", "S_280", "S_281"}},
                  {"colombia", 1, 2, 1, 1, "puzzle3_palabra5", "S_245",
                   {"p3l1_282", "p3l2_283", "p3l3_284", "p3l4_285", "p3l5_286", "p3l6_287", "p3l7_288",
                    "p3l8_289"}},
              },
          },
      },
      .formas = {
          {"S_3", 4, 36},
          {"S_2", 5, 41},
          {"adjective4_5", 6, 38},
          {"S_136", 6, 40},
          {"S_135", 9, 43},
          {"S_134", 5, 39},
          {"puzzle2_palabra4_133", 8, 42},
          {"S_244", 6, 40},
          {"S_245", 8, 42},
          {"S_246", 9, 43},
      },
      .cues = {{17, "girl", 2}, {122, "girl", 1}, {131, "girl", 2}, {188, "girl", 1}, {256, "girl", 2}, {322, "girl", 1}},
      .relojIn = 2,
      .relojFin = 1647,
      .vozReloj = {{1200, 1224}, {1229, 1267}, {1272, 1307}, {1312, 1336}, {1342, 1391}, {1396, 1447},
                   {1452, 1491}, {1496, 1535}, {1540, 1587}, {1592, 1610}, {1615, 1647}},
  };
  // The page keeps a reference to this object, and its word-clip factories keep references into
  // the form table, so it must outlive every page; being static, it does, and it is built once, on
  // the first call. The last voice span ends on relojFin itself, where the clock's time-out
  // silences the speaker instead of a cue of its own.
  return d;
}

}  // namespace curso
