<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>RamPlayerBar</name>
    <message>
      <source>Actual frame image size</source>
      <translation>Фактический размер изображения кадра</translation>
    </message>
    <message>
      <source>FPS %1</source>
      <translation>Кадр/с %1</translation>
    </message>
    <message>
      <source>Actual ram-preview FPS</source>
      <translation>Фактическая частота кадров RAM-просмотра</translation>
    </message>
    <message>
      <source>All (%1)</source>
      <translation>Все (%1)</translation>
    </message>
    <message>
      <source>Auto Extend</source>
      <translation>Авторасширение</translation>
    </message>
    <message>
      <source>Backward</source>
      <translation>Назад</translation>
    </message>
    <message>
      <source>Extend range automatically, when new frames added</source>
      <translation>Автоматически расширять диапазон при добавлении новых кадров</translation>
    </message>
    <message>
      <source>Forward</source>
      <translation>Вперёд</translation>
    </message>
    <message>
      <source>Frame on-screen size</source>
      <translation>Размер кадра на экране</translation>
    </message>
    <message>
      <source>Last %1 frames</source>
      <translation>Последние %1 кадров</translation>
    </message>
    <message>
      <source>Last Second (%1 frames)</source>
      <translation>Последняя секунда (%1 кадров)</translation>
    </message>
    <message>
      <source>Loop</source>
      <translation>Повтор</translation>
    </message>
    <message>
      <source>No Loop</source>
      <translation>Без повтора</translation>
    </message>
    <message>
      <source>Pendulum mode</source>
      <translation>Режим маятника</translation>
    </message>
    <message>
      <source>Play direction</source>
      <translation>Направление воспроизведения</translation>
    </message>
    <message>
      <source>Press Spacebar to start/stop</source>
      <translation>Нажмите пробел для запуска/остановки</translation>
    </message>
    <message>
      <source>RAM-preview playback control</source>
      <translation>Управление воспроизведением RAM-просмотра</translation>
    </message>
    <message>
      <source>Range</source>
      <translation>Диапазон</translation>
    </message>
    <message>
      <source>Specified FPS</source>
      <translation>Заданная частота кадров</translation>
    </message>
    <message>
      <source>Timeline range end</source>
      <translation>Конец диапазона таймлайна</translation>
    </message>
    <message>
      <source>Timeline range start</source>
      <translation>Начало диапазона таймлайна</translation>
    </message>
  </context>
</TS>
