classdef weboptions
    % weboptions RESTful Web 服务的 HTTP 请求选项。
    %   options = weboptions() 返回默认选项。
    %   options = weboptions(Name, Value, ...) 设置指定的选项，名称不区分大小写：
    %   CharacterEncoding、UserAgent、Timeout（秒）、Username、Password、KeyName、KeyValue、
    %   ContentType、ContentReader、MediaType、RequestMethod、ArrayFormat、HeaderFields
    %   （m×2 元胞数组，每行一个名称和值）、CertificateFilename。
    %
    %   options 传给 webread、websave 和 webwrite。Password 显示为 '*****'。

    properties
        CharacterEncoding = 'auto'
        UserAgent = 'zelvara'
        Timeout = 5
        Username = ''
        KeyName = ''
        KeyValue = ''
        ContentType = 'auto'
        ContentReader = []
        MediaType = 'auto'
        RequestMethod = 'auto'
        ArrayFormat = 'csv'
        HeaderFields = {}
        CertificateFilename = 'default'
    end
    properties (Dependent)
        Password
    end
    properties (Hidden)
        RealPassword = ''
    end
    methods
        function obj = weboptions(varargin)
            if mod(nargin, 2) ~= 0
                error('每个选项名称必须指定对应的值。');
            end
            names = {'CharacterEncoding', 'UserAgent', 'Timeout', 'Username', 'Password', 'KeyName', ...
                     'KeyValue', 'ContentType', 'ContentReader', 'MediaType', 'RequestMethod', ...
                     'ArrayFormat', 'HeaderFields', 'CertificateFilename'};
            for k = 1:2:nargin
                name = varargin{k};
                if ~(ischar(name) && (isrow(name) || isempty(name))) && ~(isstring(name) && isscalar(name))
                    error('选项名称必须为字符向量或字符串标量。');
                end
                hit = find(strcmpi(char(name), names), 1);
                if isempty(hit)
                    error(sprintf('''%s'' 不是 weboptions 的有效选项名称。', char(name)));
                end
                obj.(names{hit}) = varargin{k + 1};
            end
        end
        function v = get.Password(obj)
            % The password is never shown.
            if isempty(obj.RealPassword)
                v = '';
            else
                v = '*****';
            end
        end
        function obj = set.Password(obj, v)
            obj.RealPassword = v;
        end
    end
end
