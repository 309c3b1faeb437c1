<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>TimelineToolbar</name>
    <message>
      <source>Add</source>
      <translation>Добавить</translation>
    </message>
    <message>
      <source>Add new frames right after the current frame</source>
      <translation>Добавить новые кадры сразу после текущего кадра</translation>
    </message>
    <message>
      <source>Replace</source>
      <translation>Заменить</translation>
    </message>
    <message>
      <source>Replace frames starting from the current frame</source>
      <translation>Заменить кадры начиная с текущего кадра</translation>
    </message>
    <message>
      <source>Show/hide frame. Hidden frames not played nor exported</source>
      <translation>Показать/скрыть кадр. Скрытые кадры не воспроизводятся и не экспортируются</translation>
    </message>
    <message>
      <source>Clear frame contents</source>
      <translation>Очистить содержимое кадров</translation>
    </message>
    <message>
      <source>Captured</source>
      <translation>Снятые</translation>
    </message>
    <message>
      <source>Clear captured</source>
      <translation>Очистить снятые</translation>
    </message>
    <message>
      <source>Reference</source>
      <translation>Референс</translation>
    </message>
    <message>
      <source>Clear reference</source>
      <translation>Очистить референс</translation>
    </message>
    <message>
      <source>Cleanup All</source>
      <translation>Очистить всё</translation>
    </message>
    <message>
      <source>Duplicate (%1)  </source>
      <translation>Дублировать (%1)  </translation>
    </message>
    <message>
      <source>[Ctrl + D]</source>
      <translation>[Ctrl + D]</translation>
    </message>
    <message>
      <source>Insert %1 duplicate(s)</source>
      <translation>Вставить дубликатов: %1</translation>
    </message>
    <message>
      <source>Insert specified amount of duplicates for each selected frame</source>
      <translation>Вставить заданное число дубликатов каждого выделенного кадра</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>Закрыть</translation>
    </message>
    <message>
      <source>Move selected frames to position after current frame</source>
      <translation>Переместить выделенные кадры за текущий кадр</translation>
    </message>
    <message>
      <source>Delete  </source>
      <translation>Удалить  </translation>
    </message>
    <message>
      <source>Delete selected frames. Right click to cancel deletion</source>
      <translation>Удалить выделенные кадры. Правый щелчок отменяет удаление</translation>
    </message>
    <message>
      <source>Deselect</source>
      <translation>Снять выделение</translation>
    </message>
    <message>
      <source>[Esc]</source>
      <translation>[Esc]</translation>
    </message>
    <message>
      <source>Current frame index</source>
      <translation>Номер текущего кадра</translation>
    </message>
    <message>
      <source>Total</source>
      <translation>Всего</translation>
    </message>
    <message>
      <source>Selected</source>
      <translation>Выделено</translation>
    </message>
    <message>
      <source>Mirror selected frames</source>
      <translation>Отразить выделенные кадры</translation>
    </message>
    <message>
      <source>Mirror current frame</source>
      <translation>Отразить текущий кадр</translation>
    </message>
    <message>
      <source>cut</source>
      <translation>вырезка</translation>
    </message>
    <message>
      <source>copy</source>
      <translation>копия</translation>
    </message>
    <message>
      <source>%1 frame(s) in %2 buffer</source>
      <translation>Кадров в буфере (%2): %1</translation>
    </message>
  </context>
</TS>
