function inner_ws()
  own = 4;
  evalin('caller', 'who');
  evalin('caller', 'clear x');
  name = 'clear gone';
  evalin('caller', name);
  evalin('caller', 'added = 5;');
  who
end
