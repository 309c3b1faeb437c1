<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>WebpSettingsBox</name>
    <message>
      <source>Compression</source>
      <translation>Сжатие</translation>
    </message>
    <message>
      <source>Lossy</source>
      <translation>С потерями</translation>
    </message>
    <message>
      <source>Lossy compression</source>
      <translation>Сжатие с потерями</translation>
    </message>
    <message>
      <source>Lossless</source>
      <translation>Без потерь</translation>
    </message>
    <message>
      <source>Lossless compression</source>
      <translation>Сжатие без потерь</translation>
    </message>
    <message>
      <source>Filtering</source>
      <translation>Фильтрация</translation>
    </message>
    <message>
      <source>Simple</source>
      <translation>Простая</translation>
    </message>
    <message>
      <source>Strong</source>
      <translation>Сильная</translation>
    </message>
    <message>
      <source>Loop Count</source>
      <translation>Число повторов</translation>
    </message>
    <message>
      <source>Number of times to repeat the animation</source>
      <translation>Сколько раз повторить анимацию</translation>
    </message>
    <message>
      <source>Infinite</source>
      <translation>Бесконечно</translation>
    </message>
    <message>
      <source>Quality</source>
      <translation>Качество</translation>
    </message>
    <message>
      <source>Method</source>
      <translation>Метод</translation>
    </message>
    <message>
      <source>0 - fast compression with lower quality, 6 - slow speed, better quality</source>
      <translation>0 — быстрое сжатие с более низким качеством, 6 — медленно, но качественнее</translation>
    </message>
    <message>
      <source>Denoising</source>
      <translation>Шумоподавление</translation>
    </message>
    <message>
      <source>Sharpness</source>
      <translation>Резкость</translation>
    </message>
  </context>
</TS>
