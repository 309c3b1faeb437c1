<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>RenderedAnimationDialog</name>
    <message>
      <source>Nothing has been rendered yet.</source>
      <translation>Ещё ничего не выведено.</translation>
    </message>
    <message>
      <source>Frames: %1. The file is in:</source>
      <translation>Кадров: %1. Файл находится здесь:</translation>
    </message>
    <message>
      <source>The animation cannot be shown here and was opened in the default viewer. The file is in:</source>
      <translation>Анимацию нельзя показать здесь, она открыта в программе просмотра по умолчанию. Файл находится здесь:</translation>
    </message>
    <message>
      <source>The animation cannot be shown here and no viewer could be opened. The file is in:</source>
      <translation>Анимацию нельзя показать здесь, и программу просмотра открыть не удалось. Файл находится здесь:</translation>
    </message>
    <message>
      <source>Loading...</source>
      <translation>Загрузка...</translation>
    </message>
  </context>
</TS>
