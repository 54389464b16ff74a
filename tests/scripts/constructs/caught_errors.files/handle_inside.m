function r = handle_inside(text)
  % Catches an error of its own, then fails from its catch part with both texts.
  try
    error(text);
  catch inner
    error(['handled ', inner]);
  end
  r = 0;
end
