function r = by_operator(k, a, b)
  switch k
    case 1, r = a + b;
    case 2, r = a - b;
    case 3, r = a * b;
    case 4, r = a .* b;
    case 5, r = a / b;
    case 6, r = a ./ b;
    case 7, r = a \ b;
    case 8, r = a .\ b;
    case 9, r = a < b;
    case 10, r = a > b;
    case 11, r = a <= b;
    case 12, r = a >= b;
    case 13, r = a == b;
    case 14, r = a ~= b;
  end
end
